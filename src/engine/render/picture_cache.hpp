#pragma once
// Procedural pictures kept on disk, so that later starts read what the first one painted.
// Each picture is one file named after it and stamped with the build of the program that
// painted it (the program's GNU build id, or the stamp a browser's page hands over): any other
// build paints anew (its painters may differ), and so does a file that is cut short or damaged.
// Without a folder, or where a build cannot be told apart, every picture is painted (or read
// from the seed folder the build filled).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

class PictureCache {
public:
    // Stamps pictures with the program's build id.
    PictureCache();

    // Stamps pictures with `stamp` instead, for a program without a build id of its own; an
    // empty stamp keeps nothing.
    void SetStamp(std::string stamp) { stamp_ = std::move(stamp); }
    // Keeps pictures in `folder` (made when first written).
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // Reads pictures that the folder lacks from `folder`, where the build left what it painted
    // (only pictures of this very build are taken, as from the folder itself).
    void SetSeedFolder(std::filesystem::path folder) { seed_ = std::move(folder); }

    // The picture stored under `name` by this build, or `paint()`'s, then stored. `name` says
    // everything the picture depends on that the build does not (its size, its seat ...).
    Image Get(const std::string& name, const std::function<Image()>& paint) const;
    // Paints and stores the picture under `name` unless the folder or the seed folder holds
    // this build's copy already, reading none of its pixels: for pictures that are read with
    // Get only when first shown, so that a run showing none of them stores them too.
    void Keep(const std::string& name, const std::function<Image()>& paint) const;
    // On: Keep only notes what to keep, and KeepOneWaiting keeps the notes one at a time, so
    // that a browser's first visit paints before its first frame only what that frame shows.
    void SetKeepsLater(bool on) { keepsLater_ = on; }
    // Keeps (as Keep does) one picture noted while keeping later, painting it unless the folders
    // hold it already; false when none waits.
    bool KeepOneWaiting();
    // A texture of the picture stored under `name`, `size` pixels, that reads it (or paints it)
    // when first uploaded or asked for its pixels, and stores it now if not stored yet (Keep):
    // for pictures a scene holds from its start but shows later, which a start then never reads.
    std::shared_ptr<Texture> TextureWhenShown(const std::string& name, glm::ivec2 size, std::function<Image()> paint,
                                              Sampling sampling = {}) const;

    // The file of a picture; characters a file name should not hold become '_'.
    std::filesystem::path FileFor(const std::string& name) const;
    // How many pictures have been stored so far, so that a caller keeping the folder elsewhere
    // (a browser's IndexedDB) knows when there is something new to keep.
    std::uint64_t Writes() const { return record_->writes; }

private:
    static std::filesystem::path FileIn(const std::filesystem::path& folder, const std::string& name);
    std::optional<glm::ivec2> ReadHeader(std::istream& in) const;
    bool Holds(const std::filesystem::path& file) const;
    std::optional<Image> Read(const std::filesystem::path& file) const;
    void Write(const std::filesystem::path& file, const Image& image) const;
    // Paints and stores the picture unless a folder holds it; true when it was painted.
    bool KeepNow(const std::string& name, const std::function<Image()>& paint) const;

    std::optional<std::filesystem::path> folder_;
    std::optional<std::filesystem::path> seed_;
    std::string stamp_;
    bool keepsLater_ = false;
    // What the cache has done so far, shared by its copies (a texture shown later reads and
    // stores through one): what waits to be kept, the pictures stored, and whether a folder that
    // cannot be written has been said (it is said once).
    struct Record {
        std::deque<std::pair<std::string, std::function<Image()>>> waiting;
        std::uint64_t writes = 0;
        bool warned = false;
    };
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

}  // namespace engine::render
