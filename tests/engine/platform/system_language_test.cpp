/*
 * Checks how locale names are sorted into simplified Chinese, traditional Chinese or neither. One
 * test passes locale names straight to the mapping, and another passes small made-up environments
 * through a lookup callback, so neither depends on the machine's own settings. The last test goes
 * through the real process environment: it changes LANGUAGE and must put it back, because every
 * test in the program shares that environment.
 */
#include "engine/platform/system_language.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace engine::platform {
namespace {

using enum SystemLanguage;

TEST(SystemLanguage, LocaleTable) {
    // A script tag outranks the region: "zh-Hant-CN" is traditional although "zh_CN" is
    // simplified, and "zh-Hans-HK" is the reverse. Letter case, the separator and an encoding
    // suffix make no difference. "zha" is a different language code, so matching only the first
    // two letters would fail here.
    const std::map<std::string, SystemLanguage> table = {
        {"zh_CN", SimplifiedChinese},        {"zh_SG", SimplifiedChinese},
        {"zh-Hans", SimplifiedChinese},      {"zh_CN.UTF-8", SimplifiedChinese},
        {"zh", SimplifiedChinese},           {"ZH-cn", SimplifiedChinese},
        {"zh_TW", TraditionalChinese},       {"zh_HK", TraditionalChinese},
        {"zh_MO", TraditionalChinese},       {"zh-Hant", TraditionalChinese},
        {"zh-Hant-TW", TraditionalChinese},  {"zh_TW.Big5", TraditionalChinese},
        {"zh-Hant-CN", TraditionalChinese},  {"zh-Hans-HK", SimplifiedChinese},
        {"en_US", Other},                    {"en_US.UTF-8", Other},
        {"fr", Other},                       {"ja_JP", Other},
        {"", Other},                         {"zha", Other},
    };
    for (const auto& [locale, expected] : table) {
        EXPECT_EQ(SystemLanguageFromLocale(locale), expected) << "'" << locale << "'";
    }
}

TEST(SystemLanguage, EnvironmentIsReadInMessagePrecedence) {
    struct Case {
        std::map<std::string, std::string> variables;
        SystemLanguage expected;
    };
    // The rows pin the order LANGUAGE, LC_ALL, LANG, with LC_MESSAGES ahead of LANG. "C" names no
    // language, so the search goes on to LANG, while "fr_FR" is a real answer and ends it. From
    // the list "zh_HK:en" the first entry counts.
    const Case cases[] = {
        {{{"LANG", "zh_TW.UTF-8"}}, TraditionalChinese},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_CN.UTF-8"}}, SimplifiedChinese},
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", "zh_HK:en"}}, TraditionalChinese},
        {{{"LC_ALL", "C"}, {"LANG", "zh_HK"}}, TraditionalChinese},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "zh_CN"}}, Other},
        {{{"LANG", "POSIX"}}, Other},
        {{}, Other},
    };
    for (const auto& c : cases) {
        // Returns null for an unset variable, as getenv does. The pointer refers into the case's
        // own map, which outlives the call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(SystemLanguageFromEnvironment(lookup), c.expected) << shown;
    }
}

}  // namespace
}  // namespace engine::platform

namespace engine::platform {
namespace {

// SDL reads the same variables on Linux; its answer must come through the same mapping.
TEST(SystemLanguage, DetectedFromTheProcessLocale) {
    const char* saved = std::getenv("LANGUAGE");
    // Copied because setenv may invalidate the text getenv returned; afterwards `saved` is only
    // compared with null.
    const std::string restore = saved != nullptr ? saved : "";
    setenv("LANGUAGE", "zh_HK.UTF-8", 1);
    EXPECT_EQ(DetectSystemLanguage(), SystemLanguage::TraditionalChinese);
    setenv("LANGUAGE", "en_GB", 1);
    EXPECT_EQ(DetectSystemLanguage(), SystemLanguage::Other);
    if (saved != nullptr) {
        setenv("LANGUAGE", restore.c_str(), 1);
    } else {
        // A variable that was unset is removed again, since setting it to "" would leave it
        // present.
        unsetenv("LANGUAGE");
    }
}

}  // namespace
}  // namespace engine::platform
