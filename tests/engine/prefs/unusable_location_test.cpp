// Files and folders the store cannot use: it starts in memory, says so once, touches nothing.
//
// Tests run as root, which permission bits do not stop, so the permission cases run in a
// child process that has become the user "nobody" (RunUnprivileged). Owner and others get the
// same bits, so the cases mean the same when the tests run as an ordinary user.
#include <sys/resource.h>

#include <csignal>

#include "engine/prefs/key_value_store.hpp"
#include "store_fixture.hpp"

namespace engine::prefs_test {
namespace {

using fs::perms;

constexpr perms kReadOnly = perms::owner_read | perms::group_read | perms::others_read;
constexpr perms kReadWrite = kReadOnly | perms::owner_write | perms::group_write | perms::others_write;
constexpr perms kFolderReadOnly = kReadOnly | perms::owner_exec | perms::group_exec | perms::others_exec;
constexpr perms kNone = perms::none;

// Collects failed expectations of a child process as text.
class Findings {
public:
    void Expect(bool holds, const std::string& what) {
        if (!holds) text_ += what + "; ";
    }
    std::string Text() const { return text_; }

private:
    std::string text_;
};

struct PermissionCase {
    const char* name;
    bool validStore;   // a store holding "MuiscState" = 1, or damaged bytes
    perms file;
    perms folder;
    bool valuesVisible;
};

const PermissionCase kPermissionCases[] = {
    {"ReadOnlyStore", true, kReadOnly, kFolderReadOnly, true},
    {"ReadOnlyStoreInWritableFolder", true, kReadOnly, kFolderReadOnly | kReadWrite, true},
    // Opens and reads; its first write fails (no room for the journal) and moves it to memory.
    {"WritableStoreInReadOnlyFolder", true, kReadWrite, kFolderReadOnly, true},
    {"ReadOnlyDamagedFile", false, kReadOnly, kFolderReadOnly, false},
    {"DamagedFileThatCannotBeMovedAside", false, kReadWrite, kFolderReadOnly, false},
    {"UnreadableFile", true, kNone, kFolderReadOnly, false},
    {"UnreadableFolder", true, kReadWrite, kNone, false},
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class PermissionTest : public StoreTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionTest, StartsInMemoryAndLeavesTheFileAlone) {
    const PermissionCase& c = GetParam();
    if (c.validStore) {
        KeyValueStore::Open(file_)->SetInt("MuiscState", 1);
    } else {
        WriteBytes(file_, "not a store");
    }
    const std::string original = ReadBytes(file_);
    fs::permissions(file_, c.file);
    fs::permissions(folder_, c.folder);

    const std::string findings = RunUnprivileged([&] {
        Findings check;
        log_.Clear();
        auto store = KeyValueStore::Open(file_);
        check.Expect(store->GetInt("MuiscState", 0) == (c.valuesVisible ? 1 : 0), "stored value wrong");
        store->SetInt("SoundState", 1);
        check.Expect(!store->IsPersistent(), "store claims to reach the file");
        check.Expect(store->GetInt("SoundState") == 1, "write to memory lost");
        store->DeleteAll();
        check.Expect(!store->HasKey("SoundState"), "delete in memory failed");
        check.Expect(log_.Count() == 1 && log_.Lines(LogLevel::Warning).size() == 1,
                     "expected one warning, got:" + log_.All());
        return check.Text();
    });
    EXPECT_EQ(findings, "");

    fs::permissions(folder_, perms::owner_all);
    fs::permissions(file_, perms::owner_read | perms::owner_write);
    EXPECT_TRUE(ReadBytes(file_) == original) << "the file changed";
    EXPECT_EQ(FilesStartingWith(folder_, "settings.sqlite").size(), 1u) << "a file was moved or added";
}

INSTANTIATE_TEST_SUITE_P(Files, PermissionTest, ::testing::ValuesIn(kPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Places that are no file at all; these need no permissions, so they run in this process.
TEST_F(StoreTest, PlacesThatCannotHoldAFileGiveAnInMemoryStore) {
    WriteBytes(folder_ / "plain-file", "x");
    fs::create_directory(folder_ / "a-folder");
    const fs::path places[] = {folder_ / "plain-file" / "settings.sqlite", folder_ / "a-folder", fs::path()};
    for (const fs::path& place : places) {
        log_.Clear();
        auto store = KeyValueStore::Open(place);
        EXPECT_FALSE(store->IsPersistent()) << place;
        store->SetString("GameLanguage", "English");
        EXPECT_EQ(store->GetString("GameLanguage"), "English") << place;
        EXPECT_EQ(log_.Lines(LogLevel::Warning).size(), 1u) << place << log_.All();
    }
    EXPECT_EQ(ReadBytes(folder_ / "plain-file"), "x");
    EXPECT_TRUE(fs::is_empty(folder_ / "a-folder"));
}

// A file that stops taking writes while the game runs (here: a file size limit, as on a full
// disk): the store keeps what it read, carries on in memory, and says so once.
TEST_F(StoreTest, FailingWritesMoveTheStoreToMemory) {
    {
        auto store = KeyValueStore::Open(file_);
        for (int n = 0; n < 20; ++n) store->SetInt("Rm-" + std::to_string(n), n);
    }
    const auto limit = static_cast<rlim_t>(fs::file_size(file_));
    fs::permissions(folder_, perms::all);

    const std::string findings = RunUnprivileged([&] {
        Findings check;
        log_.Clear();
        std::signal(SIGXFSZ, SIG_IGN);
        auto store = KeyValueStore::Open(file_);
        const rlimit fileSize{limit, limit};
        check.Expect(setrlimit(RLIMIT_FSIZE, &fileSize) == 0, "cannot limit file size");
        const std::uint64_t commits = store->Commits();
        store->SetString("big", std::string(100000, 'b'));
        check.Expect(!store->IsPersistent(), "store still claims to reach the file");
        check.Expect(store->GetString("big").size() == 100000, "the failed write is lost in memory too");
        check.Expect(store->GetInt("Rm-7") == 7, "values read before the failure are gone");
        store->SetInt("later", 1);
        check.Expect(store->GetInt("later") == 1, "later writes lost");
        check.Expect(store->Commits() == commits, "writes that never reached the file counted as commits");
        check.Expect(log_.Count() == 1 && log_.Lines(LogLevel::Warning).size() == 1,
                     "expected one warning, got:" + log_.All());
        return check.Text();
    });
    EXPECT_EQ(findings, "");

    log_.Clear();
    auto store = KeyValueStore::Open(file_);
    EXPECT_EQ(log_.Count(), 0u) << log_.All();
    EXPECT_EQ(store->GetInt("Rm-19"), 19);
    EXPECT_FALSE(store->HasKey("big"));
}

}  // namespace
}  // namespace engine::prefs_test
