// Tests of saving and reading files where the system makes it hard: folders
// with unusual permissions, links, file systems that refuse a call or fail
// without a reason, another writer in between, and a reader's limit.
#include "basis/file_reason.h"
#include "basis/system_file.h"
#include "basis/text_file.h"
#include "core/save_failure_text.h"

#include "file_test_helpers.h"
#include "ordinary_user.h"
#include "temp_folder.h"
#include "test_support.h"

#ifdef WENDESCHEIBE_FAULT_INJECTION
#include "system_call_faults.h"
#endif

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

char* toString(ReadOutcome outcome) {
    const char* names[] = {"Read", "Unreadable", "BeyondLimit"};
    return TestText(names[static_cast<int>(outcome)]);
}

namespace {

const std::string NewText = "xo\r\nox\r\n";
const std::string OldText = "alter Inhalt, länger als der neue";
const std::string Saved = "(saved)";

#ifndef _WIN32
// A folder inside dir that the ordinary user of AsOrdinaryUser owns.
fs::path OrdinaryUsersFolder(const TempFolder& dir) {
    const fs::path folder = dir.Item("eigen");
    fs::create_directory(folder);
    if (geteuid() == 0 && chown(folder.c_str(), Nobody, Nobody) != 0) {
        return {};
    }
    return folder;
}
#endif

} // namespace

class TextFileTest : public QObject {
    Q_OBJECT

private slots:
    void savingInRestrictedFolders_data();
    void savingInRestrictedFolders();
    void danglingLinkStaysALink_data();
    void danglingLinkStaysALink();
    void readingStopsAtTheLimit_data();
    void readingStopsAtTheLimit();
    void readingAFileThatReportsNoSize();
    void refusedPermissionChangeStillSaves();
    void failureWithoutAReasonStillFails();
    void notOverwritingIsOneStep_data();
    void notOverwritingIsOneStep();
    void renameWithoutReplacing();
    void specialFileProbeRefused();
    void messageShowsTheSystemsSeparators();
    void fileHeldByAnotherProgram();
};

// Folders whose permissions stand in the way of the usual replacement, each
// saved into as an ordinary user:
// - a closed folder takes no new file, so the user's own file is written in
//   place;
// - a drop-box folder (write and search, no read) takes the replacement, but
//   cannot be opened to sync it, which must not turn that success into a
//   reported failure;
// - in a sticky folder only a file's owner may rename over it, but anybody
//   may write a file whose permissions allow it: written in place.
void TextFileTest::savingInRestrictedFolders_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("usersOwnFile");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("closed folder, own file") << 0555 << true << true << true;
    QTest::newRow("drop-box, new file") << 0333 << false << false << false;
    QTest::newRow("drop-box, existing file") << 0333 << true << false << false;
    QTest::newRow("sticky folder, another user's file") << 01777 << true << false << true;
}

void TextFileTest::savingInRestrictedFolders() {
#ifdef _WIN32
    QSKIP("Windows folders have no permission bits");
#else
    QFETCH(int, folderMode);
    QFETCH(bool, existing);
    QFETCH(bool, usersOwnFile);
    QFETCH(bool, inPlace);
    const bool anotherUsersFile = existing && !usersOwnFile && folderMode == 01777;
    if (anotherUsersFile && geteuid() != 0) {
        QSKIP("only root can set up a file of another user than the one who saves");
    }
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path folder = dir.Item("ordner");
    QVERIFY(fs::create_directory(folder));
    const fs::path file = folder / "stellung.txt";
    struct stat before {};
    if (existing) {
        PutFile(file, OldText);
        fs::permissions(file, fs::perms(0666));
        if (usersOwnFile && geteuid() == 0) {
            QCOMPARE(chown(file.c_str(), Nobody, Nobody), 0);
        }
        QCOMPARE(stat(file.c_str(), &before), 0);
    }
    fs::permissions(folder, fs::perms(folderMode));
    const std::string message = AsOrdinaryUser([&] { return SaveMessage(NameOf(file), NewText); });
    fs::permissions(folder, fs::perms(0755));
    QCOMPARE(message, Saved);
    QCOMPARE(FileBytes(file), NewText);
    QCOMPARE(Entries(folder), std::vector<std::string>{"stellung.txt"});
    if (inPlace) {
        struct stat after {};
        QCOMPARE(stat(file.c_str(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
    }
#endif
}

// A link whose file does not exist yet: the save creates that file, and the
// link stays a link.
void TextFileTest::danglingLinkStaysALink_data() {
    QTest::addColumn<bool>("absolute");
    QTest::newRow("relative link") << false;
    QTest::newRow("absolute link") << true;
}

void TextFileTest::danglingLinkStaysALink() {
#ifdef _WIN32
    QSKIP("symbolic links on Windows need a privilege that tests do not have");
#else
    QFETCH(bool, absolute);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    QVERIFY(fs::create_directory(dir.Item("sub")));
    const fs::path pointsTo = absolute ? dir.Item("sub/real.txt") : fs::path("sub/real.txt");
    const fs::path link = dir.Item("link.txt");
    fs::create_symlink(pointsTo, link);

    QVERIFY2(WriteReporting(NameOf(link), NewText), lastError.c_str());
    QVERIFY(fs::is_symlink(fs::symlink_status(link)));
    QCOMPARE(fs::read_symlink(link), pointsTo);
    QCOMPARE(FileBytes(dir.Item("sub/real.txt")), NewText);
    QCOMPARE(Entries(dir.Path()), (std::vector<std::string>{"link.txt", "sub"}));
    QCOMPARE(Entries(dir.Item("sub")), std::vector<std::string>{"real.txt"});
#endif
}

void TextFileTest::readingStopsAtTheLimit_data() {
    QTest::addColumn<std::int64_t>("size");
    QTest::addColumn<std::int64_t>("limit");
    QTest::addColumn<ReadOutcome>("outcome");
    QTest::newRow("below the limit") << std::int64_t(10) << std::int64_t(11) << ReadOutcome::Read;
    QTest::newRow("at the limit") << std::int64_t(10) << std::int64_t(10) << ReadOutcome::Read;
    QTest::newRow("one byte beyond")
        << std::int64_t(11) << std::int64_t(10) << ReadOutcome::BeyondLimit;
    QTest::newRow("empty, no room") << std::int64_t(0) << std::int64_t(0) << ReadOutcome::Read;
    QTest::newRow("one byte, no room")
        << std::int64_t(1) << std::int64_t(0) << ReadOutcome::BeyondLimit;
    QTest::newRow("beyond, past a read's chunk")
        << std::int64_t(200000) << std::int64_t(100000) << ReadOutcome::BeyondLimit;
    QTest::newRow("at the limit, past a read's chunk")
        << std::int64_t(200000) << std::int64_t(200000) << ReadOutcome::Read;
}

void TextFileTest::readingStopsAtTheLimit() {
    QFETCH(std::int64_t, size);
    QFETCH(std::int64_t, limit);
    QFETCH(ReadOutcome, outcome);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    std::string bytes(std::size_t(size), 'x');
    for (std::size_t i = 0; i < bytes.size(); i += 7) {
        bytes[i] = 'o';
    }
    PutFile(dir.Item("stellung.txt"), bytes);
    const FileContent content = ReadWholeFile(dir.Name("stellung.txt"), std::uint64_t(limit));
    QCOMPARE(content.outcome, outcome);
    QCOMPARE(content.bytes, outcome == ReadOutcome::Read ? bytes : std::string());
}

// The system reports no size for its own files in /proc; the limit holds
// all the same.
void TextFileTest::readingAFileThatReportsNoSize() {
#ifndef __linux__
    QSKIP("only Linux has /proc files that report no size");
#else
    const std::string name = "/proc/self/maps";
    QCOMPARE(fs::file_size(name), std::uintmax_t(0));
    const FileContent whole = ReadWholeFile(name);
    QCOMPARE(whole.outcome, ReadOutcome::Read);
    QVERIFY(whole.bytes.size() > 100);
    const FileContent limited = ReadWholeFile(name, 100);
    QCOMPARE(limited.outcome, ReadOutcome::BeyondLimit);
    QVERIFY(limited.bytes.empty());
#endif
}

// Some network and user-space file systems refuse every permission change;
// the replacement then keeps its own permissions and the save succeeds.
void TextFileTest::refusedPermissionChangeStillSaves() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path folder = OrdinaryUsersFolder(dir);
    QVERIFY(!folder.empty());
    const fs::path file = folder / "stellung.txt";
    PutFile(file, OldText);
    fs::permissions(file, fs::perms(0666));
    // The user's own file, which is replaced by rename.
    if (geteuid() == 0) {
        QCOMPARE(chown(file.c_str(), Nobody, Nobody), 0);
    }
    std::string message;
    {
        int refused = 0;
        StandIn<int(int, unsigned)> refuse(FchmodStandIn, [&](int, unsigned) {
            ++refused;
            errno = EPERM;
            return -1;
        });
        message = AsOrdinaryUser([&] {
            const std::string saved = SaveMessage(NameOf(file), NewText);
            return refused > 0 ? saved : saved + " (no permission change was tried)";
        });
    }
    QCOMPARE(message, Saved);
    QCOMPARE(FileBytes(file), NewText);
    QCOMPARE(Entries(folder), std::vector<std::string>{"stellung.txt"});
#endif
}

// A call that fails without setting a reason still fails: the old file stays
// and the message names a reason.
void TextFileTest::failureWithoutAReasonStillFails() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("stellung.txt"), OldText);
    const std::string name = dir.Name("stellung.txt");
    std::string message;
    {
        StandIn<int(int)> fail(FsyncStandIn, [](int) {
            errno = 0;
            return -1;
        });
        message = SaveMessage(name, NewText);
    }
    QCOMPARE(message, SavedMessage(name, "Ein-/Ausgabefehler"));
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), OldText);
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

// Another program creates the file while the new text is being written, or
// just before the new file gets its name: a save that must not overwrite
// leaves that file alone.
void TextFileTest::notOverwritingIsOneStep_data() {
    QTest::addColumn<bool>("atTheRename");
    QTest::newRow("while the text is synced") << false;
    QTest::newRow("just before the new name is given") << true;
}

void TextFileTest::notOverwritingIsOneStep() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(bool, atTheRename);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    const auto otherWriter = [&] { std::ofstream(file, std::ios::binary) << "fremd"; };
    bool written = true;
    if (atTheRename) {
        BeforeRenaming = otherWriter;
        written = WriteTextFile(NameOf(file), NewText, false).written;
        BeforeRenaming = nullptr;
    } else {
        StandIn<int(int)> first(FsyncStandIn, [&](int) {
            otherWriter();
            return 0;
        });
        written = WriteTextFile(NameOf(file), NewText, false).written;
    }
    QVERIFY(!written);
    QCOMPARE(FileBytes(file), std::string("fremd"));
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

void TextFileTest::renameWithoutReplacing() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("neu.txt"), NewText);
    PutFile(dir.Item("alt.txt"), OldText);
    QVERIFY(RenameNoReplace(dir.Item("neu.txt"), dir.Item("alt.txt")) == std::errc::file_exists);
    QCOMPARE(FileBytes(dir.Item("alt.txt")), OldText);
    QCOMPARE(FileBytes(dir.Item("neu.txt")), NewText);

    const std::error_code renamed = RenameNoReplace(dir.Item("neu.txt"), dir.Item("frei.txt"));
    QVERIFY2(!renamed, renamed.message().c_str());
    QCOMPARE(FileBytes(dir.Item("frei.txt")), NewText);
    QCOMPARE(Entries(dir.Path()), (std::vector<std::string>{"alt.txt", "frei.txt"}));
}

// A device is no file to save over: opening it to save says so with a
// reason that counts as a failure.
void TextFileTest::specialFileProbeRefused() {
#ifdef _WIN32
    const fs::path device = "NUL";
#else
    const fs::path device = "/dev/null";
#endif
    const std::error_code refused = OpenExistingForSaving(device).error;
    QVERIFY(refused);
    QVERIFY(refused == MakeErrorCode(FileProblem::NotRegularFile));
    QCOMPARE(GermanErrorText(refused), std::string("Das Ziel ist keine gewöhnliche Datei"));
}

void TextFileTest::messageShowsTheSystemsSeparators() {
    const std::string message = SaveFailureMessage(
        "C:/Spiele/stellung.txt", std::make_error_code(std::errc::permission_denied));
#ifdef _WIN32
    const std::string shown = "C:\\Spiele\\stellung.txt";
#else
    const std::string shown = "C:/Spiele/stellung.txt";
#endif
    QCOMPARE(message, SavedMessage(shown, "Zugriff verweigert"));
}

// Windows lets a program open a file so that nobody else may write it.
void TextFileTest::fileHeldByAnotherProgram() {
#ifndef _WIN32
    QSKIP("only Windows keeps other programs from a file that one holds open");
#else
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("stellung.txt"), OldText);
    const HANDLE held = CreateFileW(dir.Item("stellung.txt").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    const std::string name = dir.Name("stellung.txt");
    const std::string message = SaveMessage(name, NewText);
    CloseHandle(held);
    QCOMPARE(message, SavedMessage(ShownFileName(name),
                                   "Die Datei wird von einem anderen Programm verwendet"));
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), OldText);
#endif
}

QTEST_APPLESS_MAIN(TextFileTest)
#include "test_text_file.moc"
