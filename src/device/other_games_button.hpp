#pragma once
// The main menu's promotion of the maker's other apps: a picture button that shows one app,
// drawn anew each time the component is enabled, and opens that app's store page when tapped.
// This app's own row is never shown.
//
// The table comes from the build settings. `label` and `button` are scene values: set them
// while the object is inactive, since they are used when it wakes and each time it is enabled.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
namespace ui {
class Sprite;
}
}  // namespace engine

class OtherGamesButton : public engine::Component {
public:
    // Fills `gameLink` and `currentGameName` from the build settings; exposes "OnClickButton".
    OtherGamesButton();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Bound to the button: opens the store page of the app shown.
    void OnClickButton();

    // Scene values.
    engine::GameObject* label = nullptr;
    // The picture of the app shown; its object also carries the UI button.
    engine::ui::Sprite* button = nullptr;
    // The picture name of this app's own row.
    std::string currentGameName;

    // Per row: the app's picture name, then its store package identifier.
    std::vector<std::array<std::string, 2>> gameLink;
    // The row shown; -1 while none is.
    int index = -1;

private:
    void OpenLink(int linkIndex);
    void UpdateButton();
    bool HasPromotableRow() const;
    void SetButtonShown(bool shown);
};
