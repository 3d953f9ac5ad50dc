// Fonts kept on disk: a second library reads back exactly the font the first one built, and
// anything else in the file's place (another build's key, a cut or damaged file, an
// unwritable folder) costs a rebuild, never a wrong or missing font.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/font_library.hpp"
#include "engine/render/sdf_font_cache.hpp"
#include "log_capture.hpp"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "Latin-SDF";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontCache : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("sternhalma-font-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A library like the program's, over one small face, keeping its fonts in the folder.
    std::shared_ptr<SdfFont> Load(const std::string& characters = "Halma") const {
        FontLibrary library;
        library.SetCacheFolder(folder_);
        library.Define(kName, {{{"DejaVu Sans", kDejaVu, false}}});
        library.AddCharacters(characters);
        return library.Load(kName);
    }
    fs::path File() const { return SdfFontCache(folder_).FileFor(kName); }

    fs::path folder_;
};

void ExpectSameFont(const SdfFont& a, const SdfFont& b) {
    EXPECT_EQ(a.GlyphCount(), b.GlyphCount());
    EXPECT_FLOAT_EQ(a.Ascender(), b.Ascender());
    EXPECT_FLOAT_EQ(a.Descender(), b.Descender());
    EXPECT_FLOAT_EQ(a.LineHeight(), b.LineHeight());
    EXPECT_FLOAT_EQ(a.FieldPerEm(), b.FieldPerEm());
    EXPECT_FLOAT_EQ(a.Replacement().advance, b.Replacement().advance);
    for (char32_t c : std::u32string(U"Halma é?")) {
        const Glyph* x = a.Find(c);
        const Glyph* y = b.Find(c);
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->uvMin, y->uvMin);
        EXPECT_EQ(x->uvMax, y->uvMax);
        EXPECT_EQ(x->quadMin, y->quadMin);
        EXPECT_EQ(x->quadMax, y->quadMax);
        EXPECT_FLOAT_EQ(x->advance, y->advance);
    }
    ASSERT_TRUE(a.Atlas() && b.Atlas());
    EXPECT_EQ(a.Atlas()->Width(), b.Atlas()->Width());
    EXPECT_EQ(a.Atlas()->Height(), b.Atlas()->Height());
    EXPECT_TRUE(a.Atlas()->Pixels() == b.Atlas()->Pixels());
}

TEST_F(FontCache, ASecondStartReadsBackTheFontTheFirstBuilt) {
    const auto built = Load();
    ASSERT_TRUE(built);
    ASSERT_TRUE(fs::exists(File()));
    const auto modified = fs::last_write_time(File());

    const auto read = Load();
    ASSERT_TRUE(read);
    ExpectSameFont(*built, *read);
    EXPECT_EQ(fs::last_write_time(File()), modified) << "a font read from the file is not written again";
}

TEST_F(FontCache, OtherCharactersOrOptionsMakeAnotherKey) {
    const std::vector<FontFace> faces{{kDejaVu, 0}};
    const std::uint64_t key = SdfFontCache::Key(faces, U"Halma", {});
    EXPECT_EQ(SdfFontCache::Key(faces, U"amlaH", {}), key) << "the same characters in another order";
    EXPECT_NE(SdfFontCache::Key(faces, U"Halma!", {}), key);
    EXPECT_NE(SdfFontCache::Key(faces, U"Halma", {.pixelSize = 32}), key);
    EXPECT_NE(SdfFontCache::Key({{kDejaVu, 1}}, U"Halma", {}), key);

    // A library given more characters builds again and the file then holds the newer font.
    ASSERT_TRUE(Load("Halma"));
    const auto rebuilt = Load("Halma 跳");
    ASSERT_TRUE(rebuilt);
    const SdfFontCache cache(folder_);
    EXPECT_TRUE(cache.Read(kName, SdfFontCache::Key(faces, U"Halma 跳", {})));
    EXPECT_FALSE(cache.Read(kName, key));
}

// Each damage is applied to a good file; the library must still give a good font, and store it again.
TEST_F(FontCache, ADamagedFileIsBuiltAgain) {
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"one byte too long", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << 'x'; }},
        {"another format",
         [](const fs::path& f) {
             std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).write("NOTAFONT", 8);
         }},
        {"a huge glyph count",
         [](const fs::path& f) {
             std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
             // the header, options (3 ints), three metrics, the replacement glyph, then the count.
             file.seekp(32 + 12 + 12 + static_cast<std::streamoff>(sizeof(Glyph)));
             const std::uint32_t count = 0xFFFFFFF0u;
             file.write(reinterpret_cast<const char*>(&count), sizeof count);
         }},
    };
    const auto good = Load();
    ASSERT_TRUE(good);
    const auto size = fs::file_size(File());
    for (const Damage& damage : damages) {
        damage.apply(File());
        const auto font = Load();
        ASSERT_TRUE(font) << damage.what;
        ExpectSameFont(*good, *font);
        EXPECT_EQ(fs::file_size(File()), size) << damage.what << ": stored again whole";
    }
}

// Whatever sits at the file's name, a start never stops or hangs: it builds the font and,
// where the name can take a file, stores a good one in its place (never writing through a link).
TEST_F(FontCache, AnythingButAGoodFileAtItsNameIsAMiss) {
    struct Squatter {
        const char* what;
        void (*place)(const fs::path&);
        bool onGoodFile;  // placed by changing a good stored file
        bool replaced;    // whether a good file can take the name afterwards
    };
    const Squatter squatters[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false, false},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, false, true},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, false, true},
        {"a gigabyte", [](const fs::path& f) { fs::resize_file(f, std::uintmax_t{1} << 30); }, true, true},
        {"a flipped atlas byte",
         [](const fs::path& f) {
             std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(-1, std::ios::end);
             const char last = static_cast<char>(file.get());
             file.seekp(-1, std::ios::end);
             file.put(static_cast<char>(last ^ 0x5A));
         },
         true, true},
    };
    const auto good = Load();
    ASSERT_TRUE(good);
    const auto size = fs::file_size(File());
    for (const Squatter& squatter : squatters) {
        SCOPED_TRACE(squatter.what);
        fs::remove_all(File());
        if (squatter.onGoodFile) {
            ASSERT_TRUE(Load());  // stores the good file to change
        }
        squatter.place(File());
        const auto font = Load();
        ASSERT_TRUE(font);
        ExpectSameFont(*good, *font);
        if (squatter.replaced) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File()))) << "a file takes the name";
            EXPECT_EQ(fs::file_size(File()), size);
        }
    }
    fs::remove_all(File());
}

TEST_F(FontCache, ReadAndWriteErrorsAreMissesThatSayWhy) {
    const auto good = Load();
    ASSERT_TRUE(good);
    const std::uint64_t key = SdfFontCache::Key({{kDejaVu, 0}}, U"Halma", {});
    ASSERT_TRUE(SdfFontCache(folder_).Read(kName, key));

    const SdfFontCache failingReads(folder_, {[](int, void*, std::size_t) -> ssize_t {
                                                  errno = EIO;
                                                  return -1;
                                              },
                                              ::write});
    EXPECT_FALSE(failingReads.Read(kName, key));

    const SdfFontCache fullDisk(folder_, {::read, [](int, const void*, std::size_t) -> ssize_t {
                                              errno = ENOSPC;
                                              return -1;
                                          }});
    fs::remove(File());
    testing::LogCapture log;
    fullDisk.Write(*good, key);
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_NE(log.lines[0].find(std::strerror(ENOSPC)), std::string::npos) << log.lines[0];
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0) << "a part file was left";
}

// A writer that died before renaming its part file leaves it behind; the next start removes
// it, but never the part file of a writer still running.
TEST_F(FontCache, PartFilesOfWritersThatDiedAreRemoved) {
    fs::create_directories(folder_);
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path dead = File().string() + ".part-" + std::to_string(gone);
    const fs::path running = File().string() + ".part-" + std::to_string(getppid());
    std::ofstream(dead) << "half a font";
    std::ofstream(running) << "a font being written";
    ASSERT_TRUE(Load());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(running));
    ASSERT_TRUE(Load());
    EXPECT_FALSE(fs::exists(dead));
}

TEST_F(FontCache, AFolderThatCannotBeWrittenLogsAndStillGivesTheFont) {
    fs::create_directories(folder_.parent_path());
    std::ofstream(folder_) << "a file where the folder should be";
    testing::LogCapture log;
    const auto font = Load();
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->Find(U'H'));
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_NE(log.lines[0].find("cannot store"), std::string::npos);
}

}  // namespace
}  // namespace engine::render

namespace engine::render {

// Stored fonts read ahead on a thread are the ones Load hands out, each read once, while the
// library is as it was when the reading started; a library changed since (a new character,
// another folder) loads as without it. Adding characters it holds already changes nothing.
TEST_F(FontCache, FontsReadAheadAreTakenOnlyWhileTheLibraryIsUnchanged) {
    const fs::path elsewhere = folder_.string() + "-elsewhere";
    struct Case {
        const char* change;
        std::function<void(FontLibrary&)> apply;
        bool taken;
        std::function<bool(const SdfFont&)> madeAnew;  // for a change that is not taken
    };
    const Case cases[] = {
        {"nothing", [](FontLibrary&) {}, true, {}},
        {"characters it holds", [](FontLibrary& library) { library.AddCharacters("amlaH"); }, true, {}},
        {"a new character", [](FontLibrary& library) { library.AddCharacters("Ω"); }, false,
         [](const SdfFont& font) { return font.Find(U'Ω') != nullptr; }},
        {"another cache folder", [&](FontLibrary& library) { library.SetCacheFolder(elsewhere); }, false,
         [&](const SdfFont&) { return fs::exists(SdfFontCache(elsewhere).FileFor(kName)); }},
    };
    for (const Case& c : cases) {
        const auto stored = Load("Halma");
        ASSERT_TRUE(stored);
        std::vector<std::string> reads;
        Log::SetSink([&reads](LogLevel, std::string_view line) {
            if (line.find(kName) != std::string_view::npos && line.find("read from the stored copy") != std::string_view::npos) {
                reads.emplace_back(line);
            }
        });
        std::shared_ptr<SdfFont> font;
        {
            FontLibrary library;
            library.SetCacheFolder(folder_);
            library.Define(kName, {{{"DejaVu Sans", kDejaVu, false}}});
            library.AddCharacters("Halma");
            library.StartReadingStored({kName});
            c.apply(library);
            font = library.Load(kName);
            EXPECT_EQ(library.Load(kName), font) << c.change;
        }
        Log::SetSink({});
        ASSERT_TRUE(font) << c.change;
        EXPECT_EQ(reads.size(), 1u) << c.change << ": read once, by the reading ahead";
        if (c.taken) {
            ExpectSameFont(*stored, *font);
        } else {
            EXPECT_TRUE(c.madeAnew(*font)) << c.change << ": loaded as without reading ahead";
        }
    }
    fs::remove_all(elsewhere);
}

// A library dropped while it reads ahead waits for the reading; one that has nothing stored
// builds its fonts when asked, as ever, saying once that a family is missing.
TEST_F(FontCache, ALibraryReadingAheadCanBeDroppedOrBuildWhatIsNotStored) {
    {
        FontLibrary dropped;
        dropped.SetCacheFolder(folder_);
        dropped.StartReadingStored({kName});
    }
    testing::LogCapture log;
    FontLibrary library;
    library.SetCacheFolder(folder_);
    library.Define(kName, {{{"No Such Family", "", false}, {"DejaVu Sans", kDejaVu, false}}});
    library.AddCharacters("Halma");
    library.StartReadingStored({kName});
    const auto built = library.Load(kName);
    ASSERT_TRUE(built);
    EXPECT_TRUE(fs::exists(File())) << "built on request and kept";
    const auto missing = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find(std::string(kName) + ": 'No Such Family' is not installed") != std::string::npos;
    });
    EXPECT_EQ(missing, 1);
    ExpectSameFont(*Load("Halma"), *built);
}

// Only the fonts named are read ahead; another stored font is read when first asked for.
TEST_F(FontCache, OnlyTheFontsNamedAreReadAhead) {
    constexpr const char* kOther = "Other-SDF";
    const FontDefinition definition{{{"DejaVu Sans", kDejaVu, false}}};
    const auto library = [&] {
        auto made = std::make_unique<FontLibrary>();
        made->SetCacheFolder(folder_);
        made->Define(kName, definition);
        made->Define(kOther, definition);
        made->AddCharacters("Halma");
        return made;
    };
    ASSERT_TRUE(library()->Load(kName) && library()->Load(kOther));  // both stored now
    std::vector<std::string> reads;
    Log::SetSink([&reads](LogLevel, std::string_view line) {
        if (line.find("read from the stored copy") != std::string_view::npos) reads.emplace_back(line);
    });
    const auto fonts = library();
    fonts->StartReadingStored({kName});
    ASSERT_TRUE(fonts->Load(kName));
    const std::vector<std::string> ahead = reads;
    ASSERT_TRUE(fonts->Load(kOther));
    Log::SetSink({});
    ASSERT_EQ(ahead.size(), 1u);
    EXPECT_NE(ahead[0].find(kName), std::string::npos);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_NE(reads[1].find(kOther), std::string::npos) << "read when first asked for";
}

namespace {

// Where no face is installed (a browser), the fonts this program built ahead of time are read
// whatever key they carry; a damaged one there falls back to the faces like any miss.
TEST_F(FontCache, BuiltFontsAreReadWhereTheirFacesAreMissing) {
    const auto built = Load();
    ASSERT_TRUE(built);
    FontLibrary library;
    library.SetBuiltFolder(folder_);
    library.Define(kName, {{{"No Such Family", "/nonexistent/face.ttf", false}}});
    library.AddCharacters("other characters, so another key");
    const auto read = library.Load(kName);
    ASSERT_TRUE(read);
    ExpectSameFont(*built, *read);

    std::ofstream(File(), std::ios::binary | std::ios::trunc) << "not a font";
    FontLibrary damaged;
    damaged.SetBuiltFolder(folder_);
    damaged.Define(kName, {{{"DejaVu Sans", kDejaVu, false}}});
    damaged.AddCharacters("Halma");
    const auto rebuilt = damaged.Load(kName);
    ASSERT_TRUE(rebuilt);
    ExpectSameFont(*built, *rebuilt);
}

// The fonts the build made are read where the player's cache lacks them, when they were made
// from the same faces and characters; otherwise the font is built, as without them.
TEST_F(FontCache, FontsTheBuildMadeAreReadWhenTheirKeyMatches) {
    const auto built = Load();
    ASSERT_TRUE(built);
    const fs::path seed = folder_.string() + "-seed";
    fs::remove_all(seed);
    fs::rename(folder_, seed);
    const auto loadSeeded = [&](const std::string& characters) {
        FontLibrary library;
        library.SetCacheFolder(folder_);
        library.SetSeedFolder(seed);
        library.Define(kName, {{{"DejaVu Sans", kDejaVu, false}}});
        library.AddCharacters(characters);
        return library.Load(kName);
    };
    const auto read = loadSeeded("Halma");
    ASSERT_TRUE(read);
    ExpectSameFont(*built, *read);
    EXPECT_FALSE(fs::exists(File())) << "read, not built";

    const auto other = loadSeeded("Halma, other characters");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->Find(U'o'));
    EXPECT_TRUE(fs::exists(File())) << "another key is built and kept";
    fs::remove_all(seed);
}

}  // namespace
}  // namespace engine::render
