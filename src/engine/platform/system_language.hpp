#pragma once
// The system language, read from the locale: Simplified Chinese, Traditional Chinese or other.
#include <string_view>

#include "engine/platform/environment.hpp"
#include "engine/platform/platform.hpp"

namespace engine::platform {

// Maps one locale name to a language. Accepts POSIX names ("zh_TW.UTF-8", "zh_CN@euro")
// and BCP 47 tags ("zh-Hant-TW", "zh-Hans"), in any letter case. A script subtag decides
// first (Hans, Hant), then the region (CN, SG simplified; TW, HK, MO traditional). A bare
// "zh" or an unknown region counts as Simplified Chinese, the more common written form.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of the first meaningful locale variable, in the order the C library reads
// them for messages: LANGUAGE (first entry), LC_ALL, LC_MESSAGES, LANG. "C" and "POSIX"
// are skipped. Other when none is set.
SystemLanguage SystemLanguageFromEnvironment(const EnvironmentLookup& lookup);

// The user's first preferred locale as SDL reports it, then the environment.
SystemLanguage DetectSystemLanguage();

}  // namespace engine::platform
