/*
 * Turns locale names into one of three languages: a name is cut into lower-case subtags, and those
 * after a leading "zh" choose the script. Detection tries SDL's first preferred locale, and when
 * that is missing or neutral it falls back to the environment variables.
 */
#include "engine/platform/system_language.hpp"

#include <cctype>
#include <string>
#include <vector>

#include <SDL_locale.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine::platform {
namespace {

// Lower-cased subtags of a locale name, without its encoding (".UTF-8") or modifier ("@euro").
std::vector<std::string> Subtags(std::string_view locale) {
    // "zh_TW.UTF-8" is cut to "zh_TW" here and ends as the parts "zh" and "tw".
    const auto end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    // Starting with one empty part keeps back() valid in the loop and front() valid for callers,
    // even for an empty name.
    std::vector<std::string> parts(1);
    for (char c : locale) {
        if (c == '_' || c == '-') {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return parts;
}

bool IsUnsetLocale(std::string_view value) {
    return value.empty() || value == "C" || value == "POSIX" || value.starts_with("C.");
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    const auto parts = Subtags(locale);
    if (parts.front() != "zh") return SystemLanguage::Other;
    // Scripts are sought through all subtags before any region, so "zh-Hans-HK" is Simplified
    // although its region alone would give Traditional.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hant") return SystemLanguage::TraditionalChinese;
        if (parts[i] == "hans") return SystemLanguage::SimplifiedChinese;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") {
            return SystemLanguage::TraditionalChinese;
        }
    }
    return SystemLanguage::SimplifiedChinese;
}

SystemLanguage SystemLanguageFromEnvironment(const EnvironmentLookup& lookup) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* raw = lookup(name);
        if (raw == nullptr) continue;
        std::string_view value(raw);
        // Without a colon, find gives npos and substr keeps the whole value.
        value = value.substr(0, value.find(':'));  // LANGUAGE holds a list
        // The first value that is not neutral decides, Chinese or not: LANGUAGE=en gives Other
        // even when LANG is zh_CN.
        if (!IsUnsetLocale(value)) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Other;
}

namespace {

// SDL asks the browser for its languages; a run under node (tests, simulations) has none to ask.
bool HasPreferredLocales() {
#if defined(__EMSCRIPTEN__)
    return EM_ASM_INT({ return typeof navigator !== 'undefined' ? 1 : 0; }) != 0;
#else
    return true;
#endif
}

}  // namespace

SystemLanguage DetectSystemLanguage() {
    if (SDL_Locale* locales = HasPreferredLocales() ? SDL_GetPreferredLocales() : nullptr) {
        std::string first;
        if (locales[0].language != nullptr) {
            first = locales[0].language;
            if (locales[0].country != nullptr) first += std::string("_") + locales[0].country;
        }
        // The list is released only after its strings were copied into `first`.
        SDL_free(locales);
        if (!IsUnsetLocale(first)) return SystemLanguageFromLocale(first);
    }
    return SystemLanguageFromEnvironment(ProcessEnvironment);
}

}  // namespace engine::platform
