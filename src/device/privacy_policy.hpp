#pragma once
// Opens the privacy-policy web page; a menu button calls Open, directly or by the name "Open".
#include <string>

#include "engine/core/component.hpp"

class PrivacyPolicy : public engine::Component {
public:
    PrivacyPolicy();

    // Opens the page whose address the build settings give.
    static void Open();

private:
    static void OpenLink(const std::string& addressLink);
};
