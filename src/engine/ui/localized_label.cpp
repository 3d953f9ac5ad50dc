/*
 * Keeps a label's text in step with the string table by polling: Update compares the key, table
 * and revision with those last shown and looks the text up again only when one differs.
 */
#include "engine/ui/localized_label.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localization.hpp"

namespace engine::ui {

LocalizedLabel::LocalizedLabel() { Expose("OnLocalize", &LocalizedLabel::OnLocalize); }

void LocalizedLabel::Awake() {
    label_ = gameObject().GetComponent<Label>();
    if (!label_) label_ = gameObject().AddComponent<Label>();
}

void LocalizedLabel::Update() {
    const Localization& table = Localization::Shared();
    // The address is compared as well, because a newly installed table can have the same revision
    // number as the old one.
    if (key != shownKey_ || &table != seenTable_ || table.revision() != seenRevision_) OnLocalize();
}

void LocalizedLabel::OnLocalize() {
    if (!label_) return;
    const Localization& table = Localization::Shared();
    // Recording what is shown, even for an empty key, stops Update from repeating the lookup every
    // frame.
    shownKey_ = key;
    seenTable_ = &table;
    seenRevision_ = table.revision();
    label_->SetText(key.empty() ? std::string() : table.Get(key));
}

}  // namespace engine::ui
