#pragma once
// Settings fixed for a build: the device plug-in's set-up values, store and web addresses,
// this app's package identifier and the table of the maker's apps to promote.
//
// The file holds one "key = value" per line; blank lines and lines starting with # are
// skipped, and each "promotion = picture, package" line adds one row to the promotion table.
// Faulty lines are reported with their line number and skipped.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The values the device plug-in is set up with, in the order it takes them.
struct PluginSetup {
    std::string advertUnit1;       // publisher number, slash, unit number
    std::string advertUnit2;
    std::string serviceAppId;      // 24 lowercase hexadecimal digits
    std::string serviceSignature;  // 40 lowercase hexadecimal digits
};

struct PromotedApp {
    std::string picture;      // sprite name of the app's promotion picture
    std::string packageName;  // the app's store package identifier
};

struct BuildSettings {
    PluginSetup plugin;
    std::string developerPage;    // the maker's page of apps in the store
    std::string privacyPolicy;    // the privacy-policy page
    std::string packageName;      // this app's package identifier where no plug-in tells it
    std::string currentGameName;  // this app's picture in the promotion table, never promoted
    std::vector<PromotedApp> promotion;

    // Reads the file; a missing or unreadable file is logged and gives empty settings.
    static BuildSettings Load(const std::filesystem::path& file);
    // The same from text; `sourceName` names it in log lines.
    static BuildSettings Parse(std::string_view text, std::string_view sourceName);
};

// Two or more dot-separated words, each starting with a letter: "com.brasskit.sternhalma".
bool IsPackageName(std::string_view value);
