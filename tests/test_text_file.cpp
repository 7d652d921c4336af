// Tests of saving and reading files where the system makes it hard: folders
// with unusual permissions, links, file systems that refuse a call or fail
// without a reason, another writer in between, and a reader's limit.
#include "core/save_failure_text.h"
#include "files/file_reason.h"
#include "files/replace_steps.h"
#include "files/system_file.h"
#include "files/text_file.h"

#include "file_test_helpers.h"
#include "ordinary_user.h"
#include "temp_folder.h"
#include "test_support.h"

#include "watchdog.h"

#ifdef WENDESCHEIBE_FAULT_INJECTION
#include "system_call_faults.h"
#endif

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace fs = std::filesystem;

char* toString(ReadOutcome outcome) {
    const char* names[] = {"Read", "Unreadable", "BeyondLimit", "Stopped"};
    return TestText(names[static_cast<int>(outcome)]);
}

namespace {

const std::string NewText = "xo\r\nox\r\n";
const std::string OldText = "alter Inhalt, länger als der neue";
const std::string Saved = "(saved)";

#ifndef _WIN32
// How a save in a child process ended, as one text: the user's message or
// "(saved)", the file's bytes, and the names in its folder.
std::string Outcome(const std::string& message, const std::string& bytes,
                    const std::vector<std::string>& names) {
    std::string outcome = message + "\n" + bytes + "\n";
    for (const std::string& name : names) {
        outcome += name + " ";
    }
    return outcome;
}

// A file system of 16 KiB on at, seen only by this process and its children
// (a mount namespace of its own): when the process ends, so does the mount.
// Empty when it worked, otherwise why not.
std::string MountSmallDisk(const fs::path& at) {
    if (geteuid() != 0) {
        return "only root may mount a file system";
    }
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", at.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) {
        return std::string("no small file system could be mounted: ") + std::strerror(errno);
    }
    return {};
}

// Takes every free block of the file system that holds path.
void FillUp(const fs::path& path) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, '#');
    while (descriptor >= 0 && write(descriptor, block.data(), block.size()) > 0) {
    }
    close(descriptor);
}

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

#ifdef __linux__
// An access control list in the system's own form: a version, then the tag,
// rights and id of each entry, in the order of the tags.
constexpr std::uint32_t AclNoId = 0xFFFFFFFF;
std::string AclBytes(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
    std::string acl;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            acl += char((value >> (8 * i)) & 0xFF);
        }
    };
    put(2, 4);
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

// The attribute's value, or the reason there is none.
std::string AttributeOf(const fs::path& file, const char* name) {
    char value[256] = {};
    const ssize_t size = getxattr(file.c_str(), name, value, sizeof value);
    return size < 0 ? "(" + std::string(std::strerror(errno)) + ")"
                    : std::string(value, std::size_t(size));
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
    void readingGivesUpSoon();
    void readingAFileThatReportsNoSize();
    void readingBeyondTheReportedSize_data();
    void readingBeyondTheReportedSize();
    void refusedPermissionChangeStillSaves();
    void failureWithoutAReasonStillFails();
    void notOverwritingIsOneStep_data();
    void notOverwritingIsOneStep();
    void renameWithoutReplacing();
    void notOverwritingLeavesAnyFileAlone_data();
    void notOverwritingLeavesAnyFileAlone();
    void specialFileProbeRefused();
    void messageShowsTheSystemsSeparators();
    void fileHeldByAnotherProgram();
    void failedSaveLeavesTheFileWhole_data();
    void failedSaveLeavesTheFileWhole();
    void linksOwnerGroupAndRightsSurvive_data();
    void linksOwnerGroupAndRightsSurvive();
    void pipeSwappedInCannotBlock_data();
    void pipeSwappedInCannotBlock();
    void renameWithoutReplacingFallsBackToALink_data();
    void renameWithoutReplacingFallsBackToALink();
    void writeThatTakesNothingFails_data();
    void writeThatTakesNothingFails();
    void folderSyncFailureStillSaves();
    void folderThatTakesNoFile();
    void secondHardLinkSeesTheNewText_data();
    void secondHardLinkSeesTheNewText();
    void replacingAFileThatWentMeanwhile();
    void replacementKeepsTheNamedStreams();
    void replacementStoppedHalfWay_data();
    void replacementStoppedHalfWay();
    void strandedTextsAreNamed();
    void failedInPlaceWriteIsUndone_data();
    void failedInPlaceWriteIsUndone();
    void extendedAttributesSurvive_data();
    void extendedAttributesSurvive();
    void specialFilesAreNeverOpenedForWriting_data();
    void specialFilesAreNeverOpenedForWriting();
    void standardInputClosed_data();
    void standardInputClosed();
    void newFileNeverWiderThanTheOld_data();
    void newFileNeverWiderThanTheOld();
    void linkOrOwnerChangedWhileSaving_data();
    void linkOrOwnerChangedWhileSaving();
    void failedSyncInPlaceToldTruly_data();
    void failedSyncInPlaceToldTruly();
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

// A close must end the reading of a large file at once: it gives up within
// a read's chunk of the stop, and gives nothing of the file.
void TextFileTest::readingGivesUpSoon() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("gross.txt"), std::string(4'000'000, '-'));
    constexpr std::uint64_t stopAfter = 1'000'000;
    std::uint64_t readWhenLastAsked = 0;
    TWorkStop stop([&](std::uint64_t read) {
        readWhenLastAsked = read;
        return read >= stopAfter;
    });
    const FileContent content =
        ReadWholeFile(dir.Name("gross.txt"), std::numeric_limits<std::uint64_t>::max(), stop);
    QCOMPARE(content.outcome, ReadOutcome::Stopped);
    QVERIFY(content.bytes.empty());
    QVERIFY2(readWhenLastAsked >= stopAfter && readWhenLastAsked <= stopAfter + 65536,
             (std::to_string(readWhenLastAsked) + " bytes read").c_str());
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

// Beyond the size a file reports, it is read only up to its own limit; a
// file whose size is known is read up to the caller's limit alone.
void TextFileTest::readingBeyondTheReportedSize_data() {
    QTest::addColumn<bool>("reportsItsSize");
    QTest::addColumn<std::uint64_t>("unreportedLimit");
    QTest::addColumn<ReadOutcome>("outcome");
    QTest::newRow("no size, beyond") << false << std::uint64_t(100) << ReadOutcome::BeyondLimit;
    QTest::newRow("no size, within") << false << std::uint64_t(1'000'000) << ReadOutcome::Read;
    QTest::newRow("its size, beyond") << true << std::uint64_t(100) << ReadOutcome::Read;
}

void TextFileTest::readingBeyondTheReportedSize() {
#ifndef __linux__
    QSKIP("only Linux has /proc files that report no size");
#else
    QFETCH(bool, reportsItsSize);
    QFETCH(std::uint64_t, unreportedLimit);
    QFETCH(ReadOutcome, outcome);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    std::string name = "/proc/self/maps";
    if (reportsItsSize) {
        PutFile(dir.Item("karte.txt"), FileBytes(name));
        name = dir.Name("karte.txt");
    }
    TWorkStop never = TWorkStop::Never();
    const FileContent content =
        ReadWholeFile(name, std::numeric_limits<std::uint64_t>::max(), never, unreportedLimit);
    QCOMPARE(content.outcome, outcome);
    QCOMPARE(content.bytes.size() > 100, outcome == ReadOutcome::Read);
#endif
}

// Some network and user-space file systems refuse every permission change;
// a replacement would then keep the narrow rights it was made with, so the
// file is written in place instead and keeps its own, and the save
// succeeds.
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
    struct stat before {};
    QCOMPARE(stat(file.c_str(), &before), 0);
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
    struct stat after {};
    QCOMPARE(stat(file.c_str(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(int(after.st_mode & 07777), 0666);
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

// A save that must not overwrite answers "exists" for whatever holds the
// name, also for a file that the user may not write and for a pipe, and
// leaves it as it is.
void TextFileTest::notOverwritingLeavesAnyFileAlone_data() {
    QTest::addColumn<bool>("pipe");
    QTest::newRow("a file the user may not write") << false;
    QTest::newRow("a pipe") << true;
}

void TextFileTest::notOverwritingLeavesAnyFileAlone() {
    QFETCH(bool, pipe);
    TempFolder dir;
    QVERIFY(dir.IsValid());
#ifdef _WIN32
    if (pipe) {
        QSKIP("Windows has no named pipes in its folders");
    }
    const fs::path folder = dir.Path();
#else
    const fs::path folder = OrdinaryUsersFolder(dir);
    QVERIFY(!folder.empty());
#endif
    const fs::path file = folder / "stellung.txt";
    if (pipe) {
#ifndef _WIN32
        QCOMPARE(mkfifo(file.c_str(), 0600), 0);
#endif
    } else {
        PutFile(file, OldText);
        fs::permissions(file, fs::perms(0444));
    }
    const std::string outcome = AsOrdinaryUser([&] {
        const TextFileWrite saved = WriteTextFile(NameOf(file), NewText, false);
        return std::string(saved.written ? "written" : "kept") +
               (saved.reason ? ": " + saved.reason.message() : "");
    });
    std::error_code ignored;
    fs::permissions(file, fs::perms(0644), ignored);
    QCOMPARE(outcome, std::string("kept"));
    if (!pipe) {
        QCOMPARE(FileBytes(file), OldText);
    }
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

// A save that fails for lack of room leaves the old file byte for byte, in
// place (a closed folder, the user's own file) and by rename (the user's own
// folder), for a text longer than the old one and a shorter one. The size
// limit is 4 bytes, below both texts; the small file system is full but for
// the old file's one block, in which only the shorter text fits. Each case
// runs in a child process as an ordinary user, so that the limit, the mount
// and the user end with it.
void TextFileTest::failedSaveLeavesTheFileWhole_data() {
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("longer");
    QTest::addColumn<bool>("saves");
    for (const bool fullDisk : {false, true}) {
        for (const bool inPlace : {true, false}) {
            for (const bool longer : {true, false}) {
                QTest::addRow("%s, %s, %s text", inPlace ? "in place" : "by rename",
                              fullDisk ? "full file system" : "size limit",
                              longer ? "longer" : "shorter")
                    << inPlace << fullDisk << longer << (fullDisk && inPlace && !longer);
            }
        }
    }
}

void TextFileTest::failedSaveLeavesTheFileWhole() {
#ifdef _WIN32
    QSKIP("Windows has no file size limit for a process, and no file system to mount here");
#else
    QFETCH(bool, inPlace);
    QFETCH(bool, fullDisk);
    QFETCH(bool, longer);
    QFETCH(bool, saves);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path disk = dir.Item("platte");
    QVERIFY(fs::create_directory(disk));
    const fs::path folder = disk / "ordner";
    const fs::path file = folder / "stellung.txt";
    std::string old;
    for (int i = 0; i < 100; ++i) {
        old += char('a' + i % 26);
    }
    const std::string text = longer ? std::string(6000, 'x') : NewText;

    const std::string outcome = InChildProcess([&]() -> std::string {
        if (fullDisk) {
            if (const std::string refused = MountSmallDisk(disk); !refused.empty()) {
                return refused;
            }
        }
        std::error_code error;
        fs::create_directory(folder, error);
        std::ofstream(file, std::ios::binary) << old;
        if (geteuid() == 0 && (chown(folder.c_str(), Nobody, Nobody) != 0 ||
                               chown(file.c_str(), Nobody, Nobody) != 0)) {
            return "(no chown)";
        }
        fs::permissions(file, fs::perms(0666), error);
        fs::permissions(folder, fs::perms(inPlace ? 0555 : 0755), error);
        if (fullDisk) {
            FillUp(disk / "fueller");
        } else {
            // The signal ends the child unless the save keeps clear of the
            // limit.
            const rlimit tight{4, RLIM_INFINITY};
            if (std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &tight) != 0) {
                return "(no size limit)";
            }
        }
        if (!BecomeOrdinaryUser()) {
            return "(could not give up root)";
        }
        const std::string message = SaveMessage(NameOf(file), text);
        return Outcome(message, FileBytes(file), Entries(folder));
    });
    std::error_code ignored;
    fs::permissions(folder, fs::perms(0755), ignored);
    if (outcome.starts_with("no small file system") || outcome.starts_with("only root")) {
        QSKIP(outcome.c_str());
    }
    const std::string reason = fullDisk ? "Kein Platz mehr auf dem Datenträger"
                                        : "Die Datei wäre größer, als das System erlaubt";
    QCOMPARE(outcome, saves ? Outcome(Saved, text, {"stellung.txt"})
                            : Outcome(SavedMessage(NameOf(file), reason), old, {"stellung.txt"}));
#endif
}

// A replacement by rename would be a new file: the other hard link would
// keep the old text, and the file would belong to the user who saves, in
// that user's group. Such files are written in place, whoever saves; the
// user's own file of the user's group with one name is still replaced by
// rename, and keeps its rights.
void TextFileTest::linksOwnerGroupAndRightsSurvive_data() {
    QTest::addColumn<bool>("secondLink");
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byRoot");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<bool>("accessList");
    const int root = 0;
    const int nobody = 65534;
    QTest::newRow("a second hard link")
        << true << nobody << nobody << 0644 << false << true << false;
    QTest::newRow("another owner's file that the group may write")
        << false << root << nobody << 0664 << false << true << false;
    QTest::newRow("the user's file of another group")
        << false << nobody << root << 0640 << false << true << false;
    QTest::newRow("a user's file saved by root")
        << false << nobody << nobody << 0604 << true << true << false;
    QTest::newRow("the user's own file with one name")
        << false << nobody << nobody << 0640 << false << false << false;
    // Its old bytes cannot be read back; a replacement would be the user's.
    QTest::newRow("another owner's file that may be written, not read")
        << false << root << root << 0622 << false << true << false;
    // Its attribute cannot be read, and a replacement without its access
    // control list would give the group the write right of the list's mask.
    QTest::newRow("the user's write-only file with an access control list and an attribute")
        << false << nobody << nobody << 0220 << false << true << true;
}

void TextFileTest::linksOwnerGroupAndRightsSurvive() {
#ifdef _WIN32
    QSKIP("Windows files have no owner and group of this kind");
#else
    QFETCH(bool, secondLink);
    QFETCH(int, owner);
    QFETCH(int, group);
    QFETCH(int, mode);
    QFETCH(bool, byRoot);
    QFETCH(bool, inPlace);
    QFETCH(bool, accessList);
    if (geteuid() != 0) {
        QSKIP("only root can give files to other users");
    }
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path folder = OrdinaryUsersFolder(dir);
    QVERIFY(!folder.empty());
    const fs::path file = folder / "stellung.txt";
    PutFile(file, OldText);
    QCOMPARE(chown(file.c_str(), uid_t(owner), gid_t(group)), 0);
    fs::permissions(file, fs::perms(mode));
    if (secondLink) {
        fs::create_hard_link(file, folder / "zweiter.txt");
    }
    std::string acl;
    const std::string tag = "Partie 7";
    if (accessList) {
#ifndef __linux__
        QSKIP("access control lists are tested where Linux's calls for them exist");
#else
        // The owner may write, the group nothing, the group daemon write.
        acl = AclBytes({{0x01, 2, AclNoId},
                        {0x04, 0, AclNoId},
                        {0x08, 2, 1},
                        {0x10, 2, AclNoId},
                        {0x20, 0, AclNoId}});
        if (setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
            setxattr(file.c_str(), "user.tag", tag.data(), tag.size(), 0) != 0) {
            QSKIP(("the test folder's file system takes no access control list or user "
                   "attribute: " +
                   std::string(std::strerror(errno)))
                      .c_str());
        }
#endif
    }
    struct stat before {};
    QCOMPARE(stat(file.c_str(), &before), 0);
    QCOMPARE(int(before.st_mode & 07777), mode);

    const auto save = [&] { return SaveMessage(NameOf(file), NewText); };
    QCOMPARE(byRoot ? save() : AsOrdinaryUser(save), Saved);
    QCOMPARE(FileBytes(file), NewText);
    struct stat after {};
    QCOMPARE(stat(file.c_str(), &after), 0);
    QCOMPARE(after.st_ino == before.st_ino, inPlace);
    QCOMPARE(int(after.st_uid), owner);
    QCOMPARE(int(after.st_gid), group);
    QCOMPARE(int(after.st_mode & 07777), mode);
    QCOMPARE(int(after.st_nlink), secondLink ? 2 : 1);
    if (secondLink) {
        QCOMPARE(FileBytes(folder / "zweiter.txt"), NewText);
    }
#ifdef __linux__
    if (accessList) {
        QCOMPARE(AttributeOf(file, "system.posix_acl_access"), acl);
        QCOMPARE(AttributeOf(file, "user.tag"), tag);
    }
#endif
    QCOMPARE(Entries(folder).size(), std::size_t(secondLink ? 2 : 1));
#endif
}

// The file is swapped for a pipe with no reader just before it is opened, or
// just after; the folder takes no new file, so the save writes in place.
// Neither may block: the pipe is refused on the descriptor that was opened,
// and a swap after the open does not reach the descriptor.
void TextFileTest::pipeSwappedInCannotBlock_data() {
    QTest::addColumn<bool>("afterTheOpen");
    QTest::newRow("swapped before the file is opened") << false;
    QTest::newRow("swapped after it is opened") << true;
}

void TextFileTest::pipeSwappedInCannotBlock() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(bool, afterTheOpen);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    const fs::path pipe = dir.Item("rohr");
    PutFile(file, OldText);
    QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
    const std::string name = NameOf(file);
    int opens = 0;
    std::string message;
    {
        StandIn<int(const char*, int, unsigned)> swapping(
            OpenStandIn, [&](const char* path, int flags, unsigned mode) {
                if (std::strstr(path, ".textfile-") != nullptr) {
                    errno = EACCES;
                    return -1;
                }
                const bool first = path == name && opens++ == 0;
                if (first && !afterTheOpen) {
                    fs::rename(pipe, file);
                }
                const int descriptor = SystemOpen(path, flags, mode);
                if (first && afterTheOpen) {
                    fs::rename(pipe, file);
                }
                return descriptor;
            });
        Watchdog watchdog("saving over a file swapped for a pipe");
        message = SaveMessage(name, NewText);
    }
    QCOMPARE(message,
             afterTheOpen ? Saved : SavedMessage(name, "Das Ziel ist keine gewöhnliche Datei"));
    QVERIFY(fs::is_fifo(fs::symlink_status(file)));
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

// File systems without a rename that refuses to replace say so in three
// ways; each must lead to the hard link that does the same. Any other
// failure is the save's reason.
void TextFileTest::renameWithoutReplacingFallsBackToALink_data() {
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("linked");
    QTest::newRow("EINVAL") << EINVAL << true;
    QTest::newRow("ENOSYS") << ENOSYS << true;
    QTest::newRow("ENOTSUP") << ENOTSUP << true;
    QTest::newRow("EIO, a failure of its own") << EIO << false;
}

void TextFileTest::renameWithoutReplacingFallsBackToALink() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(int, refusal);
    QFETCH(bool, linked);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    TextFileWrite saved;
    {
        StandIn<int(unsigned)> refuse(Renameat2StandIn, [&](unsigned) {
            errno = refusal;
            return -1;
        });
        saved = WriteTextFile(dir.Name("stellung.txt"), NewText, false);
    }
    QCOMPARE(saved.written, linked);
    if (linked) {
        QVERIFY2(!saved.reason, saved.reason.message().c_str());
        QCOMPARE(FileBytes(dir.Item("stellung.txt")), NewText);
        QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
    } else {
        QVERIFY(saved.reason == std::errc::io_error);
        QVERIFY(saved.step == SaveStep::Rename);
        QCOMPARE(Entries(dir.Path()), std::vector<std::string>());
    }
#endif
}

// A write that takes no byte and names no reason is a full disk, never a
// reason to try again for ever: by rename and in place (a second hard link),
// the old file stays.
void TextFileTest::writeThatTakesNothingFails_data() {
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("by rename") << false;
    QTest::newRow("in place") << true;
}

void TextFileTest::writeThatTakesNothingFails() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(bool, inPlace);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    PutFile(file, OldText);
    if (inPlace) {
        fs::create_hard_link(file, dir.Item("zweiter.txt"));
    }
    std::string message;
    {
        StandIn<long(int, const void*, std::size_t, long)> nothing(
            PwriteStandIn, [](int, const void*, std::size_t, long) { return 0L; });
        Watchdog watchdog("a write that takes nothing");
        message = SaveMessage(NameOf(file), NewText);
    }
    QCOMPARE(message, SavedMessage(NameOf(file), "Kein Platz mehr auf dem Datenträger"));
    QCOMPARE(FileBytes(file), OldText);
    QCOMPARE(Entries(dir.Path()).size(), std::size_t(inPlace ? 2 : 1));
#endif
}

// The new file has its name once the rename is done; a folder that cannot
// be synced then is told to the caller, and the save counts as done.
void TextFileTest::folderSyncFailureStillSaves() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("stellung.txt"), OldText);
    TextFileWrite saved;
    {
        StandIn<int(int)> failForFolders(FsyncStandIn, [](int descriptor) {
            struct stat status {};
            if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
                errno = EIO;
                return -1;
            }
            return int(syscall(SYS_fsync, descriptor));
        });
        saved = WriteTextFile(dir.Name("stellung.txt"), NewText, true);
    }
    QVERIFY(saved.written);
    QVERIFY2(!saved.reason, saved.reason.message().c_str());
    QVERIFY(saved.folderNotSynced == std::errc::io_error);
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), NewText);
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

// /proc takes no new file and answers as if the name were missing; the
// folder is there, so the reason given is that the step is not supported.
void TextFileTest::folderThatTakesNoFile() {
#ifndef __linux__
    QSKIP("only Linux has /proc");
#else
    const TextFileWrite saved = WriteTextFile("/proc/stellung.txt", NewText, true);
    QVERIFY(!saved.written);
    QVERIFY(saved.step == SaveStep::CreateReplacement);
    QCOMPARE(SaveFailureMessage("/proc/stellung.txt", saved.reason),
             SavedMessage("/proc/stellung.txt", "Der Vorgang wird hier nicht unterstützt"));
    QVERIFY(!fs::exists("/proc/stellung.txt"));
#endif
}

// Written in place, on every system: both names show the new text, whether
// it is longer or shorter than the old one.
void TextFileTest::secondHardLinkSeesTheNewText_data() {
    QTest::addColumn<std::string>("text");
    QTest::newRow("shorter text") << NewText;
    QTest::newRow("longer text") << std::string(100000, 'o');
}

void TextFileTest::secondHardLinkSeesTheNewText() {
    QFETCH(std::string, text);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("stellung.txt"), OldText);
    std::error_code linkError;
    fs::create_hard_link(dir.Item("stellung.txt"), dir.Item("zweiter.txt"), linkError);
    if (linkError) {
        QSKIP("this file system has no hard links");
    }
    QVERIFY2(WriteReporting(dir.Name("stellung.txt"), text), lastError.c_str());
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), text);
    QCOMPARE(FileBytes(dir.Item("zweiter.txt")), text);
    QCOMPARE(Entries(dir.Path()), (std::vector<std::string>{"stellung.txt", "zweiter.txt"}));
}

// The file to be replaced went away after it was checked: the new file
// takes its name all the same, and nothing else is left in the folder.
void TextFileTest::replacingAFileThatWentMeanwhile() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("neu.tmp"), NewText);
    const Replacement replaced =
        ReplaceExisting(dir.Item("neu.tmp"), dir.Item("stellung.txt"), dir.Item("alt.bak"));
    QVERIFY2(!replaced.error, replaced.error.message().c_str());
    QVERIFY(!replaced.oldFileAtBackup);
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), NewText);
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
}

// Windows hands the replaced file's named streams on to its replacement
// (with its security, creation time and short name, which a test cannot
// set up as easily or which a rename keeps too); a move would drop them.
void TextFileTest::replacementKeepsTheNamedStreams() {
#ifndef _WIN32
    QSKIP("only Windows files have named streams that a replacement could lose");
#else
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) {
        QSKIP("Wine keeps no named streams (a name with a colon is a file of its own), and its "
              "ReplaceFileW hands on neither attributes nor times");
    }
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("stellung.txt"), OldText);
    PutFile(dir.Item("stellung.txt:notiz"), "Notiz");
    QVERIFY2(WriteReporting(dir.Name("stellung.txt"), NewText), lastError.c_str());
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), NewText);
    QCOMPARE(FileBytes(dir.Item("stellung.txt:notiz")), std::string("Notiz"));
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

// Each way Windows' replace call can fail, with the calls that follow it:
// a replacement that stopped half way is undone, and where the undo fails
// too, the result says that the old file is under the backup name, so that
// the caller keeps both files and tells the user.
void TextFileTest::replacementStoppedHalfWay_data() {
    QTest::addColumn<ReplaceFailure>("failure");
    QTest::addColumn<bool>("moveBackFails");
    QTest::addColumn<std::string>("calls");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("oldFileAtBackup");
    QTest::newRow("replaced") << ReplaceFailure::None << false
                              << std::string("replace delete-backup ") << false << false;
    QTest::newRow("old file moved, put back") << ReplaceFailure::OldFileMoved << false
                                              << std::string("replace move-back ") << true << false;
    QTest::newRow("old file moved, not put back")
        << ReplaceFailure::OldFileMoved << true << std::string("replace move-back ") << true
        << true;
    QTest::newRow("not supported, renamed instead")
        << ReplaceFailure::NotSupported << false << std::string("replace rename ") << false
        << false;
    QTest::newRow("any other failure")
        << ReplaceFailure::Other << false << std::string("replace ") << true << false;
}

void TextFileTest::replacementStoppedHalfWay() {
    QFETCH(ReplaceFailure, failure);
    QFETCH(bool, moveBackFails);
    QFETCH(std::string, calls);
    QFETCH(bool, failed);
    QFETCH(bool, oldFileAtBackup);
    const std::error_code replaceError = std::make_error_code(std::errc::io_error);
    std::string made;
    ReplaceCalls steps;
    steps.replace = [&](std::error_code& error) {
        made += "replace ";
        if (failure != ReplaceFailure::None) {
            error = replaceError;
        }
        return failure;
    };
    steps.moveBackupBack = [&] {
        made += "move-back ";
        return moveBackFails ? std::make_error_code(std::errc::permission_denied)
                             : std::error_code();
    };
    steps.renameOver = [&] {
        made += "rename ";
        return std::error_code();
    };
    steps.deleteBackup = [&] { made += "delete-backup "; };
    const Replacement replaced = ReplaceInSteps(steps);
    QCOMPARE(made, calls);
    QCOMPARE(bool(replaced.error), failed);
    if (failed) {
        QVERIFY(replaced.error == replaceError);
    }
    QCOMPARE(replaced.oldFileAtBackup, oldFileAtBackup);
}

// A replacement that could not be undone tells the user where both texts
// are; a failed undo of writing in place names its own reason after the
// first.
void TextFileTest::strandedTextsAreNamed() {
    TextFileWrite stranded;
    stranded.reason = std::make_error_code(std::errc::permission_denied);
    stranded.step = SaveStep::Rename;
    stranded.oldTextAt = "C:/Spiele/.textfile-12.bak";
    stranded.newTextAt = "C:/Spiele/.textfile-34.tmp";
    const std::string shown = ShownFileName("C:/Spiele/stellung.txt");
    QCOMPARE(SaveFailureMessage("C:/Spiele/stellung.txt", stranded),
             SavedMessage(shown, "Zugriff verweigert") +
                 " Der alte Inhalt liegt jetzt unter \u201E" +
                 ShownFileName("C:/Spiele/.textfile-12.bak") + "\u201C, der neue unter \u201E" +
                 ShownFileName("C:/Spiele/.textfile-34.tmp") + "\u201C.");
}

// Writing in place (a second hard link) fails half way, after some of the
// old bytes were overwritten: where writing them back works, the file holds
// its old bytes exactly, where that fails too, the user learns both reasons,
// and so where the file may be written but not read, as by its owner when
// it is write-only, so that its old bytes were never known. A write that
// fails before its first byte has changed nothing, readable or not.
void TextFileTest::failedInPlaceWriteIsUndone_data() {
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("firstByteFails");
    QTest::addColumn<bool>("undoSucceeds");
    QTest::addColumn<std::string>("undoReason");
    QTest::newRow("undone") << true << false << true << std::string();
    QTest::newRow("undo failed") << true << false << false << std::string("Ein-/Ausgabefehler");
    QTest::newRow("old bytes not readable")
        << false << false << true << std::string("Zugriff verweigert");
    QTest::newRow("old bytes not readable, failed before the first byte")
        << false << true << true << std::string();
}

void TextFileTest::failedInPlaceWriteIsUndone() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(bool, readable);
    QFETCH(bool, firstByteFails);
    QFETCH(bool, undoSucceeds);
    QFETCH(std::string, undoReason);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path folder = OrdinaryUsersFolder(dir);
    QVERIFY(!folder.empty());
    const fs::path file = folder / "stellung.txt";
    PutFile(file, OldText);
    fs::create_hard_link(file, folder / "zweiter.txt");
    if (!readable) {
        if (geteuid() == 0) {
            QCOMPARE(chown(file.c_str(), Nobody, Nobody), 0);
        }
        fs::permissions(file, fs::perms(0200));
    }
    int writes = 0;
    StandIn<long(int, const void*, std::size_t, long)> failing(
        PwriteStandIn, [&](int descriptor, const void* bytes, std::size_t size, long offset) {
            switch (writes++ + (firstByteFails ? 1 : 0)) {
            case 0:
                // Half the old bytes are overwritten already.
                return SystemPwrite(descriptor, bytes, size / 2, offset);
            case 1:
                errno = ENOSPC;
                return -1L;
            default:
                if (undoSucceeds) {
                    return SystemPwrite(descriptor, bytes, size, offset);
                }
                errno = EIO;
                return -1L;
            }
        });
    const auto save = [&] {
        const TextFileWrite saved = WriteTextFile(NameOf(file), NewText, true);
        return std::string(saved.written ? "(saved)" : "") +
               (saved.step == SaveStep::WriteInPlace ? "" : "(not in place)") +
               SaveFailureMessage(NameOf(file), saved);
    };
    const std::string message = readable ? save() : AsOrdinaryUser(save);
    const std::string reason = SavedMessage(NameOf(file), "Kein Platz mehr auf dem Datenträger");
    QCOMPARE(message, undoReason.empty() ? reason
                                         : reason +
                                               " Der alte Inhalt konnte nicht wiederhergestellt "
                                               "werden: " +
                                               undoReason + ".");
    if (undoReason.empty()) {
        fs::permissions(file, fs::perms(0600));
        QCOMPARE(FileBytes(file), OldText);
        QCOMPARE(FileBytes(folder / "zweiter.txt"), OldText);
    }
#endif
}

#ifdef __linux__
// A folder's default access control list: the owner, the user nobody and
// the mask may read and write, the group and others read. Empty where the
// file system refused it.
std::string GiveDefaultAcl(const fs::path& folder) {
    const std::string acl = AclBytes({{0x01, 6, AclNoId},
                                      {0x02, 6, Nobody},
                                      {0x04, 4, AclNoId},
                                      {0x10, 6, AclNoId},
                                      {0x20, 4, AclNoId}});
    if (setxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
        return std::strerror(errno);
    }
    return {};
}
#endif

// Extended attributes, POSIX access control lists among them, are kept: a
// replacement gets them, a file whose attributes the replacement cannot get
// (one that only the system may set) is written in place, and an access
// control list that a new file takes from its folder, but the old file did
// not have, is not added.
void TextFileTest::extendedAttributesSurvive_data() {
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("folderAcl");
    QTest::newRow("given to the replacement") << false << false;
    QTest::newRow("refused to the replacement") << true << false;
    QTest::newRow("the folder's list not added") << false << true;
}

void TextFileTest::extendedAttributesSurvive() {
#ifndef __linux__
    QSKIP("extended attributes are tested where Linux's calls for them exist");
#else
    QFETCH(bool, refused);
    QFETCH(bool, folderAcl);
#ifndef WENDESCHEIBE_FAULT_INJECTION
    if (refused) {
        QSKIP("the stand-ins for the C library's calls are built for native Linux only");
    }
#endif
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    PutFile(file, OldText);
    const std::string tag = "Partie 7";
    if (setxattr(file.c_str(), "user.tag", tag.data(), tag.size(), 0) != 0) {
        QSKIP(("the test folder's file system takes no user attributes: " +
               std::string(std::strerror(errno)))
                  .c_str());
    }
    if (folderAcl) {
        const std::string refusedAcl = GiveDefaultAcl(dir.Path());
        if (!refusedAcl.empty()) {
            QSKIP(("the test folder's file system takes no access control list: " + refusedAcl)
                      .c_str());
        }
        PutFile(dir.Item("probe"), "");
        QVERIFY(getxattr(dir.Item("probe").c_str(), "system.posix_acl_access", nullptr, 0) > 0);
        fs::remove(dir.Item("probe"));
    }
    struct stat before {};
    QCOMPARE(stat(file.c_str(), &before), 0);
    std::string message;
    {
#ifdef WENDESCHEIBE_FAULT_INJECTION
        std::optional<StandIn<int(const char*)>> refuse;
        if (refused) {
            refuse.emplace(FsetxattrStandIn, [](const char*) {
                errno = EPERM;
                return -1;
            });
        }
#endif
        message = SaveMessage(NameOf(file), NewText);
    }
    QCOMPARE(message, Saved);
    QCOMPARE(FileBytes(file), NewText);
    char value[64] = {};
    const ssize_t size = getxattr(file.c_str(), "user.tag", value, sizeof value);
    QCOMPARE(size < 0 ? std::string(std::strerror(errno)) : std::string(value, std::size_t(size)),
             tag);
    struct stat after {};
    QCOMPARE(stat(file.c_str(), &after), 0);
    QCOMPARE(after.st_ino == before.st_ino, refused);
    QCOMPARE(int(after.st_mode & 07777), int(before.st_mode & 07777));
    const bool aclAdded =
        getxattr(file.c_str(), "system.posix_acl_access", nullptr, 0) >= 0 || errno != ENODATA;
    QVERIFY(!aclAdded);
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

// Saving over a pipe that has a reader, or over a device (through a link in
// the user's folder), is refused as before, but neither is ever opened for
// writing: that would wake the pipe's reader, and opening some devices has
// effects of its own.
void TextFileTest::specialFilesAreNeverOpenedForWriting_data() {
    QTest::addColumn<bool>("pipe");
    QTest::newRow("a pipe with a reader") << true;
    QTest::newRow("a device") << false;
}

void TextFileTest::specialFilesAreNeverOpenedForWriting() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(bool, pipe);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path name = dir.Item(pipe ? "rohr" : "geraet");
    SystemFile reader;
    if (pipe) {
        QCOMPARE(mkfifo(name.c_str(), 0600), 0);
        reader = SystemFile(SystemOpen(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
        QVERIFY(reader.Native() >= 0);
    } else {
        fs::create_symlink("/dev/null", name);
    }
    std::string openedForWriting;
    std::string message;
    {
        StandIn<int(const char*, int, unsigned)> watching(
            OpenStandIn, [&](const char* path, int flags, unsigned mode) {
                const int descriptor = SystemOpen(path, flags, mode);
                struct stat status {};
                if (descriptor >= 0 && (flags & O_PATH) == 0 && (flags & O_ACCMODE) != O_RDONLY &&
                    fstat(descriptor, &status) == 0 && !S_ISREG(status.st_mode)) {
                    openedForWriting += std::string(path) + " ";
                }
                return descriptor;
            });
        Watchdog watchdog("saving over a special file");
        message = SaveMessage(NameOf(name), NewText);
    }
    QCOMPARE(message, SavedMessage(NameOf(name), "Das Ziel ist keine gewöhnliche Datei"));
    QCOMPARE(openedForWriting, std::string());
#endif
}

// With standard input closed, descriptor 0 is the first a file gets: it is
// a descriptor like any other, taken for no failure, and closed again. Over
// an existing file by rename and in place (a second hard link), a new file,
// and reading. The first descriptor of a save over a file only tells what
// the name holds; with that one moved elsewhere, the file itself is opened
// as 0, and the open leaves errno at a value that the failures it is
// tested for would set (a call that succeeds may leave any value there).
void TextFileTest::standardInputClosed_data() {
    QTest::addColumn<std::string>("kind");
    QTest::addColumn<bool>("fileAtZero");
    QTest::addColumn<int>("errnoLeft");
    for (const char* kind : {"rename", "in place"}) {
        QTest::addRow("over a file, %s", kind) << std::string(kind) << false << 0;
        for (const int errnoLeft : {ENOENT, EACCES}) {
            QTest::addRow("over a file, %s, the file itself at 0, errno %s", kind,
                          errnoLeft == ENOENT ? "ENOENT" : "EACCES")
                << std::string(kind) << true << errnoLeft;
        }
    }
    QTest::newRow("a new file") << std::string("new") << false << 0;
    QTest::newRow("reading") << std::string("read") << false << 0;
}

void TextFileTest::standardInputClosed() {
#ifdef _WIN32
    QSKIP("Windows hands out no descriptor numbers to its files");
#else
    QFETCH(std::string, kind);
    QFETCH(bool, fileAtZero);
    QFETCH(int, errnoLeft);
#ifndef WENDESCHEIBE_FAULT_INJECTION
    static_cast<void>(errnoLeft); // only the stand-ins, not built here, set it
    if (fileAtZero) {
        QSKIP("the stand-ins for the C library's calls are built for native Linux only");
    }
#endif
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    if (kind != "new") {
        PutFile(file, OldText);
    }
    if (kind == "in place") {
        fs::create_hard_link(file, dir.Item("zweiter.txt"));
    }
    const int standardInput = fcntl(0, F_DUPFD_CLOEXEC, 3);
    QVERIFY(standardInput >= 0);
    close(0);
    std::string outcome;
    {
#ifdef WENDESCHEIBE_FAULT_INJECTION
        std::optional<StandIn<int(const char*, int, unsigned)>> moving;
        if (fileAtZero) {
            moving.emplace(OpenStandIn, [&](const char* path, int flags, unsigned mode) {
                const int descriptor = SystemOpen(path, flags, mode);
                if (descriptor != 0) {
                    return descriptor;
                }
                if ((flags & O_PATH) == 0) {
                    errno = errnoLeft;
                    return descriptor;
                }
                const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
                close(descriptor);
                return moved;
            });
        }
#endif
        if (kind == "read") {
            const FileContent content = ReadWholeFile(NameOf(file));
            outcome = content.outcome == ReadOutcome::Read ? content.bytes : "(not read)";
        } else {
            outcome = SaveMessage(NameOf(file), NewText);
        }
    }
    const bool zeroLeftOpen = fcntl(0, F_GETFD) != -1;
    dup2(standardInput, 0);
    close(standardInput);
    QCOMPARE(outcome, kind == "read" ? OldText : Saved);
    QVERIFY2(!zeroLeftOpen, "descriptor 0 was left open");
    QCOMPARE(FileBytes(file), kind == "read" ? OldText : NewText);
    if (kind == "in place") {
        QCOMPARE(FileBytes(dir.Item("zweiter.txt")), NewText);
    }
#endif
}

#ifdef WENDESCHEIBE_FAULT_INJECTION
namespace {

// Whether the descriptor is open on a save's new file beside the old one.
bool IsNewFileBeside(int descriptor) {
    std::error_code error;
    const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    return !error && opened.filename().string().starts_with(".textfile-");
}

std::string Octal(int mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode));
    return text;
}

} // namespace
#endif

// Another user who opens the new file while it is written keeps what was
// opened, also once it has the old file's rights; so the new file is made
// with no rights for group or others (and fewer for the owner where the
// old file gave its owner fewer), and its rights are widened to the old
// file's only once it has the old file's access control list, whose mask
// the group bits would otherwise widen. A file with no old one beside it
// gets the rights the umask leaves, as any new file.
void TextFileTest::newFileNeverWiderThanTheOld_data() {
    QTest::addColumn<int>("oldMode"); // -1: no file of that name yet
    QTest::addColumn<bool>("accessList");
    QTest::addColumn<int>("createdMode");
    QTest::newRow("a private file") << 0600 << false << 0600;
    QTest::newRow("a file all may read") << 0644 << false << 0600;
    QTest::newRow("a read-only file") << 0444 << false << 0400;
    QTest::newRow("a file with an access control list") << 0660 << true << 0600;
    QTest::newRow("no old file") << -1 << false << 0644;
}

void TextFileTest::newFileNeverWiderThanTheOld() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(int, oldMode);
    QFETCH(bool, accessList);
    QFETCH(int, createdMode);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    if (oldMode >= 0) {
        PutFile(file, OldText);
        fs::permissions(file, fs::perms(oldMode));
    }
    if (accessList) {
        // The group nothing, the user nobody read and write.
        const std::string acl = AclBytes({{0x01, 6, AclNoId},
                                          {0x02, 6, Nobody},
                                          {0x04, 0, AclNoId},
                                          {0x10, 6, AclNoId},
                                          {0x20, 0, AclNoId}});
        if (setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
            QSKIP(("the test folder's file system takes no access control list: " +
                   std::string(std::strerror(errno)))
                      .c_str());
        }
    }
    int created = -1;
    std::string widenedEarly;
    std::string message;
    const mode_t umaskBefore = umask(022);
    {
        StandIn<int(const char*, int, unsigned)> watchCreation(
            OpenStandIn, [&](const char* path, int flags, unsigned mode) {
                const int descriptor = SystemOpen(path, flags, mode);
                struct stat status {};
                if ((flags & O_CREAT) != 0 && descriptor >= 0 && IsNewFileBeside(descriptor) &&
                    fstat(descriptor, &status) == 0) {
                    created = int(status.st_mode & 07777);
                }
                return descriptor;
            });
        StandIn<int(int, unsigned)> watchWidening(
            FchmodStandIn, [&](int descriptor, unsigned mode) {
                if (accessList && IsNewFileBeside(descriptor) && (mode & 077) != 0 &&
                    fgetxattr(descriptor, "system.posix_acl_access", nullptr, 0) <= 0) {
                    widenedEarly += std::to_string(mode & 07777) + " ";
                }
                return int(syscall(SYS_fchmod, descriptor, mode));
            });
        message = SaveMessage(NameOf(file), NewText);
    }
    umask(umaskBefore);
    QCOMPARE(message, Saved);
    QCOMPARE(FileBytes(file), NewText);
    QCOMPARE(Octal(created), Octal(createdMode));
    QCOMPARE(widenedEarly, std::string());
    struct stat after {};
    QCOMPARE(stat(file.c_str(), &after), 0);
    QCOMPARE(Octal(int(after.st_mode & 07777)), Octal(oldMode >= 0 ? oldMode : 0644));
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

// A hard link made, or the owner changed, while the new text is written and
// synced: the rename would split the link or lose the owner, so the rule is
// asked again right before it, and the file is written in place.
void TextFileTest::linkOrOwnerChangedWhileSaving_data() {
    QTest::addColumn<bool>("newOwner");
    QTest::newRow("a second hard link") << false;
    QTest::newRow("another owner") << true;
}

void TextFileTest::linkOrOwnerChangedWhileSaving() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(bool, newOwner);
    if (newOwner && geteuid() != 0) {
        QSKIP("only root can give a file to another user");
    }
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    PutFile(file, OldText);
    struct stat before {};
    QCOMPARE(stat(file.c_str(), &before), 0);
    std::string message;
    {
        StandIn<int(int)> changeMeanwhile(FsyncStandIn, [&](int descriptor) {
            if (IsNewFileBeside(descriptor)) {
                if (newOwner) {
                    static_cast<void>(chown(file.c_str(), Nobody, Nobody));
                } else {
                    fs::create_hard_link(file, dir.Item("zweiter.txt"));
                }
            }
            return int(syscall(SYS_fsync, descriptor));
        });
        message = SaveMessage(NameOf(file), NewText);
    }
    QCOMPARE(message, Saved);
    QCOMPARE(FileBytes(file), NewText);
    struct stat after {};
    QCOMPARE(stat(file.c_str(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    if (newOwner) {
        QCOMPARE(after.st_uid, Nobody);
        QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
    } else {
        QCOMPARE(FileBytes(dir.Item("zweiter.txt")), NewText);
        QCOMPARE(Entries(dir.Path()), (std::vector<std::string>{"stellung.txt", "zweiter.txt"}));
    }
#endif
}

// Writing a shorter text in place (a second hard link) syncs it, cuts the
// file to its length, and syncs again. A failed first sync is undone: the
// old text stays. A failed second one comes after the cut, when the file
// already holds the new text whole, and the message says so.
void TextFileTest::failedSyncInPlaceToldTruly_data() {
    QTest::addColumn<int>("failingSync");
    QTest::addColumn<bool>("newTextInFile");
    QTest::newRow("before the cut") << 1 << false;
    QTest::newRow("after the cut") << 2 << true;
}

void TextFileTest::failedSyncInPlaceToldTruly() {
#ifndef WENDESCHEIBE_FAULT_INJECTION
    QSKIP("the stand-ins for the C library's calls are built for native Linux only");
#else
    QFETCH(int, failingSync);
    QFETCH(bool, newTextInFile);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path file = dir.Item("stellung.txt");
    PutFile(file, OldText);
    fs::create_hard_link(file, dir.Item("zweiter.txt"));
    std::string message;
    {
        int syncs = 0;
        StandIn<int(int)> failing(FsyncStandIn, [&](int descriptor) {
            if (++syncs == failingSync) {
                errno = EIO;
                return -1;
            }
            return int(syscall(SYS_fsync, descriptor));
        });
        message = SaveMessage(NameOf(file), NewText);
    }
    QCOMPARE(message, newTextInFile ? "Die Datei \u201E" + NameOf(file) +
                                          "\u201C enthält den neuen Inhalt, der aber vielleicht "
                                          "noch nicht auf dem Datenträger angekommen ist: "
                                          "Ein-/Ausgabefehler."
                                    : SavedMessage(NameOf(file), "Ein-/Ausgabefehler"));
    QCOMPARE(FileBytes(file), newTextInFile ? NewText : OldText);
    QCOMPARE(FileBytes(dir.Item("zweiter.txt")), newTextInFile ? NewText : OldText);
#endif
}

QTEST_APPLESS_MAIN(TextFileTest)
#include "test_text_file.moc"
