// The stamp of this build of the program, handed to it as STERNHALMA_BUILD_STAMP: the build
// writes it in once the program's code and packed data are made (stamp_program.cmake).
Module['preRun'] = [].concat(Module['preRun'] || [], () => { ENV['STERNHALMA_BUILD_STAMP'] = '@STERNHALMA_BUILD_STAMP@'; });
