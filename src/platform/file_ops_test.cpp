/*
 * Tests the file operations: atomic writes through a temporary file, copies and backups, symbolic
 * links, cleanup of stale temporary and left-over files, file locks, and the conditional commits
 * that decide whether the user's name gets the new file. Each test works in its own
 * testing::TempDir. Entries, ModeOf and FileErrorOf let a test check which names remain in a
 * folder, the permission bits, and the exact German message of a FileError. Tests that need a full
 * disk or a writer that dies mid-write run that part in a forked child and wait for it before
 * checking.
 */
#include "platform/file_ops.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

// Lists only the direct entries of `dir`, by name. A set compares equal regardless of order, so
// tests can assert that no temporary file is left beside the expected names.
std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Uses lstat, so for a symbolic link this gives the link's own mode, not its target's. If lstat
// fails, `st` stays zeroed and the result is 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  // The mask 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky
  // bits, so a result compares directly with values like 0640.
  return st.st_mode & 07777;
}

// The message of the FileError that `f` raises ("" if none).
template <typename F>
std::string FileErrorOf(F&& f) {
  // Only FileError is caught here. Any other exception propagates and fails the test, and a call
  // that throws nothing yields "".
  try {
    f();
  } catch (const FileError& e) {
    return e.what();
  }
  return "";
}

// "neu" is shorter than the old content of b, so reading exactly "neu" afterwards also shows that
// the copy truncates the target.
TEST(FileOps, CopyReplacesTheTargetAndRefusesFoldersAndMissingFiles) {
  testing::TempDir dir;
  WriteFileAtomically(dir.File("a"), "neu");
  WriteFileAtomically(dir.File("b"), "alt und länger");
  EXPECT_TRUE(CopyFileShell(dir.File("a"), dir.File("b")));
  EXPECT_EQ(ReadWholeFile(dir.File("b")), "neu");
  // A missing source fails without creating the target, and a folder as source is refused as well.
  EXPECT_FALSE(CopyFileShell(dir.File("fehlt"), dir.File("c")));
  EXPECT_FALSE(FileExists(dir.File("c")));
  EXPECT_FALSE(CopyFileShell(dir.Path(), dir.File("d")));
  EXPECT_TRUE(BackupFile(dir.File("a"), dir.File("b.bak")));
  EXPECT_EQ(ReadWholeFile(dir.File("b.bak")), "neu");
  // A later backup replaces the earlier one (whose last name goes).
  WriteFileAtomically(dir.File("a"), "neuer");
  EXPECT_TRUE(BackupFile(dir.File("a"), dir.File("b.bak")));
  EXPECT_EQ(ReadWholeFile(dir.File("b.bak")), "neuer");
  // Shows that neither the copy nor the two backups leave a temporary file or a second backup name
  // in the folder.
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"a", "b", "b.bak"}));
}

TEST(FileOps, AnUncommittedOrFailedWriteLeavesTheOldFile) {
  testing::TempDir dir;
  WriteFileAtomically(dir.File("db.vlr"), "gut");
  {
    // The writer is destroyed without a Commit, which must leave the earlier content in place.
    AtomicFileWriter w(dir.File("db.vlr"));
    w.Write("halb");
  }  // destroyed without Commit
  EXPECT_EQ(ReadWholeFile(dir.File("db.vlr")), "gut");
  // A write beyond the file-size limit fails; the old file and no temporary remain.
  std::string message;
  {
    // The limit is 1 MiB and the data is 3 MiB, so the write must fail partway. The limit ends
    // with this scope, so the reads below run without it.
    testing::ScopedFileSizeLimit limit(1 << 20);
    std::string big(3 << 20, 'x');
    message = FileErrorOf([&] { WriteFileAtomically(dir.File("db.vlr"), big); });
  }
  // German, the user's file named (not the temporary one), and what was kept.
  const std::string file = "\"" + dir.File("db.vlr") + "\"";
  // The message quotes the user's path twice: once for what failed and once to say that the file
  // is unchanged.
  EXPECT_EQ(message, "Die Datei " + file +
                         " konnte nicht gespeichert werden: die Datei wird zu groß. Die Datei " + file +
                         " wurde nicht verändert.");
  EXPECT_EQ(ReadWholeFile(dir.File("db.vlr")), "gut");
  // Besides the old content, only the user's name remains, so the failed write removed its
  // temporary file.
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"db.vlr"});
  // A missing parent folder fails when the file is created, with a different message ("angelegt"
  // rather than "gespeichert").
  EXPECT_EQ(FileErrorOf([&] { WriteFileAtomically(dir.File("fehlt/x.vlr"), "x"); }),
            "Die Datei \"" + dir.File("fehlt/x.vlr") +
                "\" konnte nicht angelegt werden: der Ordner oder die Datei existiert nicht.");
}

// Bytes of many blocks, written in pieces of every size through both Write
// overloads, arrive complete and in order.
TEST(FileOps, AWriteOfManyBlocksKeepsEveryByteInOrder) {
  testing::TempDir dir;
  std::string expected;
  {
    AtomicFileWriter w(dir.File("gross.vlr"));
    // A linear congruential sequence with a fixed seed makes the piece sizes and bytes vary but
    // repeat on every run.
    std::uint32_t x = 12345;
    // Runs until a little over 9 MiB has been written. Every third piece is a single char through
    // the char overload. Every other piece is a string of (x >> 8) modulo 3 MiB or 5000 bytes, so
    // some pieces are empty and some span several blocks.
    for (int piece = 0; expected.size() < (9u << 20) + 777; ++piece) {
      x = x * 1103515245u + 12345u;
      if (piece % 3 == 0) {
        const char c = static_cast<char>('a' + x % 26);
        w.Write(c);
        expected += c;
        continue;
      }
      std::string bytes((x >> 8) % (piece % 7 == 0 ? 3u << 20 : 5000u), ' ');
      // Bytes run from '0' to '0' + 74 and depend on their position, so a byte that is lost,
      // doubled or moved changes the result.
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('0' + (x + i) % 75);
      w.Write(bytes);
      expected += bytes;
    }
    w.Commit();
  }
  // EXPECT_TRUE with == avoids printing megabytes of both strings when the check fails.
  EXPECT_TRUE(ReadWholeFile(dir.File("gross.vlr")) == expected);
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"gross.vlr"});
}

// Bytes made in place keep their order among written ones: room that asks
// for more than a block has left passes the block on with its bytes so far.
TEST(FileOps, BytesMadeInTheRoomOfABlockKeepTheirPlaceAmongWrittenOnes) {
  testing::TempDir dir;
  std::string expected;
  {
    AtomicFileWriter w(dir.File("gross.vlr"));
    // Room accepts only requests from 1 to kBlockBytes bytes: zero bytes, or more than one block
    // can hold, throws length_error.
    EXPECT_THROW(w.Room(0), std::length_error);
    EXPECT_THROW(w.Room(AtomicFileWriter::kBlockBytes + 1), std::length_error);
    std::uint32_t x = 4711;
    for (int piece = 0; expected.size() < (7u << 20) + 333; ++piece) {
      x = x * 1103515245u + 12345u;
      // Every fifth piece is 1 to kBlockBytes bytes long and the others are 1 to 3000 bytes, so
      // requests often exceed what the current block has left.
      const std::size_t size = (x >> 8) % (piece % 5 == 0 ? AtomicFileWriter::kBlockBytes : 3000u) + 1;
      std::string bytes(size, ' ');
      for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('0' + (x + i) % 75);
      if (piece % 2 == 0) {
        w.Write(bytes);
      } else {
        // Room may return more space than asked, hence ASSERT_GE. Made(size) then counts exactly
        // `size` bytes of that space as written.
        const std::span<char> room = w.Room(size);
        ASSERT_GE(room.size(), size);
        std::memcpy(room.data(), bytes.data(), size);
        w.Made(size);
      }
      expected += bytes;
    }
    w.Commit();
  }
  EXPECT_TRUE(ReadWholeFile(dir.File("gross.vlr")) == expected);
}

// A write that fails after the first blocks stops the writing caller soon
// (not only at the commit) and leaves the old file; so does a writer given up
// while blocks are still on their way.
TEST(FileOps, AWriteFailingMidwayStopsTheWriterAndLeavesTheOldFile) {
  testing::TempDir dir;
  WriteFileAtomically(dir.File("db.vlr"), "gut");
  const std::string piece(64 << 10, 'x');
  std::string message;
  std::size_t written = 0;
  {
    // With a 2 MiB limit, a 64 KiB piece eventually fails while the loop aims at 256 MiB.
    testing::ScopedFileSizeLimit limit(2 << 20);
    message = FileErrorOf([&] {
      AtomicFileWriter w(dir.File("db.vlr"));
      // `written` grows only after a Write returns, so on a throw it holds the bytes accepted
      // before the failing call.
      for (; written < (256u << 20); written += piece.size()) w.Write(piece);
      w.Commit();
    });
  }
  const std::string file = "\"" + dir.File("db.vlr") + "\"";
  EXPECT_EQ(message, "Die Datei " + file +
                         " konnte nicht gespeichert werden: die Datei wird zu groß. Die Datei " + file +
                         " wurde nicht verändert.");
  // If the failure surfaced only at Commit, `written` would reach 256 MiB. Staying below 64 MiB
  // shows that a Write call reported the failure.
  EXPECT_LT(written, 64u << 20);
  EXPECT_EQ(ReadWholeFile(dir.File("db.vlr")), "gut");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"db.vlr"});
  {
    // Here 200 pieces of 64 KiB, 12.5 MiB in all, are handed over and the writer is destroyed
    // without Commit. The old file must survive and the temporary must go, even with data still
    // pending.
    AtomicFileWriter w(dir.File("db.vlr"));
    for (int i = 0; i < 200; ++i) w.Write(piece);
  }  // destroyed without Commit, blocks still queued
  EXPECT_EQ(ReadWholeFile(dir.File("db.vlr")), "gut");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"db.vlr"});
}

// A full disk, on a tmpfs of 64 kB mounted in a mount namespace of a child
// process; skipped where the system allows neither.
TEST(FileOps, AFullDiskIsReportedInGermanAndLeavesTheFile) {
  testing::TempDir dir;
  const std::string mountPoint = dir.File("klein");
  ASSERT_TRUE(EnsureDirectory(mountPoint));
  int pipeFds[2];
  // The pipe carries the child's result string back, because the child's expectations could not
  // reach the parent's test framework.
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    // The child gets its own mount namespace, makes all mounts private so the tmpfs stays
    // invisible outside it, and mounts 64 KiB there. Exit code 77 tells the parent that this was
    // not allowed.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    const std::string file = mountPoint + "/db.vlr";
    std::string message;
    try {
      // 40000 bytes fit on the 64 KiB tmpfs, so this first write must succeed.
      WriteFileAtomically(file, std::string(40000, 'a'));
      // Within the first block, and across blocks written beside the caller.
      for (std::size_t size : {std::size_t{40000}, std::size_t{5} << 20}) {
        // With the old 40000 bytes still present, a second 40000-byte file no longer fits, so the
        // disk fills within the first block. At 5 MiB it fills across several blocks.
        std::string one = FileErrorOf([&] { WriteFileAtomically(file, std::string(size, 'b')); });
        if (ReadWholeFile(file) != std::string(40000, 'a')) one = "file changed";
        if (Entries(mountPoint) != std::set<std::string>{"db.vlr"}) one = "temporary file left";
        // Each attempt adds its message, or a note on what went wrong, joined by '|', so the
        // parent checks both attempts in one comparison.
        message += (message.empty() ? "" : "|") + one;
      }
    } catch (const std::exception& e) {
      message = std::string("unexpected: ") + e.what();
    }
    // _exit ends the child without running destructors or exit handlers inherited from the parent
    // process.
    [[maybe_unused]] ssize_t n = ::write(pipeFds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buf[1024];
  // read reaches end-of-file only because the parent closed its own write end first. Otherwise it
  // would wait forever.
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
    message.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that exits with 77 could not mount, so the test is skipped rather than failed.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string file = "\"" + mountPoint + "/db.vlr\"";
  const std::string full = "Die Datei " + file +
                           " konnte nicht gespeichert werden: auf dem Datenträger ist kein Platz mehr. " +
                           "Die Datei " + file + " wurde nicht verändert.";
  EXPECT_EQ(message, full + "|" + full);
}

TEST(FileOps, TheTemporaryFileHasTheTargetsPermissionsFromItsCreation) {
  testing::TempDir dir;
  // A fixed umask of 022 makes the results independent of the caller's umask. The old mask is
  // restored at the end.
  const mode_t previousMask = ::umask(022);
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
    const std::string file = dir.File("db.vlr");
    WriteFileAtomically(file, "alt");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    // Constructing the writer already creates the temporary file, so its mode can be checked
    // before anything is written.
    AtomicFileWriter w(file);
    std::set<std::string> names = Entries(dir.Path());
    names.erase("db.vlr");
    // Removing the target's name must leave exactly one entry, the temporary file.
    ASSERT_EQ(names.size(), 1u);
    // For 0664 the umask 022 alone would give 0644, so equality shows the writer sets the target's
    // mode regardless of the umask.
    EXPECT_EQ(ModeOf(dir.File(*names.begin())), mode) << std::oct << mode;
    w.Write("neu");
    w.Commit();
    EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
  }
  // A new file: what the umask leaves of 0666.
  ::umask(077);
  WriteFileAtomically(dir.File("neu.vlr"), "x");
  // With umask 077 a new file gets 0666 & ~077 = 0600.
  EXPECT_EQ(ModeOf(dir.File("neu.vlr")), mode_t{0600});
  ::umask(previousMask);
}

TEST(FileOps, AWriteProtectedFileIsNeitherReplacedNorCopiedOver) {
  testing::TempDir dir;
  const std::string file = dir.File("db.vlr");
  WriteFileAtomically(file, "geschützt");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // The constructor itself refuses a read-only target, before any byte is written.
  EXPECT_EQ(FileErrorOf([&] { AtomicFileWriter w(file); }),
            "Die Datei \"" + file +
                "\" konnte nicht gespeichert werden: sie ist schreibgeschützt. Die Datei \"" + file +
                "\" wurde nicht verändert.");
  WriteFileAtomically(dir.File("anders"), "anders");
  // Copying over a read-only file also fails, and the file keeps its content.
  EXPECT_FALSE(CopyFileShell(dir.File("anders"), file));
  EXPECT_EQ(ReadWholeFile(file), "geschützt");
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"anders", "db.vlr"}));
}

TEST(FileOps, WritesGoThroughSymbolicLinksToTheirTarget) {
  testing::TempDir dir;
  ASSERT_TRUE(EnsureDirectory(dir.File("echt")));
  WriteFileAtomically(dir.File("echt/db.vlr"), "alt");
  // The first link is relative to its own folder. The second points to the first by absolute path,
  // so ResolveSymlinks must follow a chain of two.
  ASSERT_EQ(::symlink("echt/db.vlr", dir.File("relativ.vlr").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("relativ.vlr").c_str(), dir.File("kette.vlr").c_str()), 0);
  // For a path that is no link, ResolveSymlinks returns it unchanged.
  EXPECT_EQ(ResolveSymlinks(dir.File("kette.vlr")), dir.File("echt/db.vlr"));
  EXPECT_EQ(ResolveSymlinks(dir.File("echt/db.vlr")), dir.File("echt/db.vlr"));
  WriteFileAtomically(dir.File("kette.vlr"), "neu");
  // The write replaces the final target while both links stay links, and no temporary remains in
  // the target's folder.
  EXPECT_TRUE(fs::is_symlink(dir.File("kette.vlr")));
  EXPECT_TRUE(fs::is_symlink(dir.File("relativ.vlr")));
  EXPECT_EQ(ReadWholeFile(dir.File("echt/db.vlr")), "neu");
  EXPECT_EQ(Entries(dir.File("echt")), std::set<std::string>{"db.vlr"});
  // A dangling link creates its target; a loop of links is refused.
  ASSERT_EQ(::symlink("echt/spaeter.vlr", dir.File("vorab.vlr").c_str()), 0);
  // The dangling link is followed, and its missing target is created.
  WriteFileAtomically(dir.File("vorab.vlr"), "x");
  EXPECT_EQ(ReadWholeFile(dir.File("echt/spaeter.vlr")), "x");
  ASSERT_EQ(::symlink("b", dir.File("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", dir.File("b").c_str()), 0);
  // Only a part of the message is checked: a loop of links is reported as too many symbolic links.
  EXPECT_NE(
      FileErrorOf([&] { AtomicFileWriter w(dir.File("a")); }).find("zu viele symbolische Verknüpfungen"),
      std::string::npos);
}

TEST(FileOps, ReadsRefuseWhatIsNoRegularFileWithoutBlocking) {
  testing::TempDir dir;
  const std::string fifo = dir.File("fifo.vlr");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO, whose open for reading could block with no writer, and a folder must both be refused
  // with the same message. A hang here would mean the open waited.
  for (const std::string& path : {fifo, dir.Path()}) {
    // close runs only if OpenRegularFileForReading returns. When it throws, no descriptor exists.
    EXPECT_EQ(FileErrorOf([&] { ::close(OpenRegularFileForReading(path)); }),
              "\"" + path + "\" ist keine Datei");
    EXPECT_EQ(FileErrorOf([&] { ReadWholeFile(path); }), "\"" + path + "\" ist keine Datei");
    // The copy and the backup report failure for these sources too, and create no file named
    // "kopie".
    EXPECT_FALSE(CopyFileShell(path, dir.File("kopie")));
    EXPECT_FALSE(BackupFile(path, dir.File("kopie")));
  }
  EXPECT_FALSE(fs::exists(dir.File("kopie")));
  // A missing file gives a different message, "kann nicht geöffnet werden", followed by the
  // reason.
  EXPECT_NE(
      FileErrorOf([&] { ReadWholeFile(dir.File("fehlt")); }).find("kann nicht geöffnet werden: der Ordner"),
      std::string::npos);
}

TEST(FileOps, ABackupThatIsAlreadyTheFileItselfLeavesNoLinkBehind) {
  testing::TempDir dir;
  WriteFileAtomically(dir.File("db.vlr"), "stand");
  // A save that failed after its backup leaves both names on one inode.
  ASSERT_EQ(::link(dir.File("db.vlr").c_str(), dir.File("db.bak").c_str()), 0);
  // Both names already share one inode, and the backup must still end with exactly these two names
  // and the content "stand".
  EXPECT_TRUE(BackupFile(dir.File("db.vlr"), dir.File("db.bak")));
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"db.bak", "db.vlr"}));
  EXPECT_EQ(ReadWholeFile(dir.File("db.bak")), "stand");
  // The usual case: an older backup is replaced, nothing else remains.
  WriteFileAtomically(dir.File("db.vlr"), "neuer");
  EXPECT_TRUE(BackupFile(dir.File("db.vlr"), dir.File("db.bak")));
  EXPECT_EQ(ReadWholeFile(dir.File("db.bak")), "neuer");
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"db.bak", "db.vlr"}));
}

TEST(FileOps, OnlyTheStaleTemporaryFilesOfTheGivenFileAreRemoved) {
  testing::TempDir dir;
  const char* names[] = {
      "db.vlr",
      ".db.vlr.0123456789abcdef.tmp",   // ours: removed
      ".db.vlr.fedcba9876543210.tmp",   // ours: removed
      ".db.vlr.0123456789ABCDEF.tmp",   // upper case: not a name we make
      ".db.vlr.0123456789abcde.tmp",    // 15 digits
      ".db.vlr.0123456789abcdef.tmpx",  // other ending
      ".db.bak.0123456789abcdef.tmp",   // another file's
      "db.vlr.0123456789abcdef.tmp",    // not hidden
  };
  // Each name is made through WriteFileAtomically, which itself leaves no temporary, so only the
  // listed names exist.
  for (const char* n : names) WriteFileAtomically(dir.File(n), "x");
  // Only the two names that are hidden, start with the file's name, have 16 lowercase hex digits
  // and end in ".tmp" count as the file's temporaries.
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.File("db.vlr")), 2);
  std::set<std::string> expected(std::begin(names), std::end(names));
  expected.erase(".db.vlr.0123456789abcdef.tmp");
  expected.erase(".db.vlr.fedcba9876543210.tmp");
  EXPECT_EQ(Entries(dir.Path()), expected);
}

// A writer killed before its commit: its temporary file stays, unlocked.
void KilledWrite(const std::string& path) {
  // The child writes through a writer it never destroys and ends with _exit, so its temporary file
  // stays behind. Any lock it held ends with the process.
  const pid_t child = ::fork();
  if (child == 0) {
    // The child's random temporary names are the parent's next ones: one is
    // used up here, so that the parent's next write does not meet this one.
    { AtomicFileWriter unused(path); }
    auto* w = new AtomicFileWriter(path);  // never destroyed: the process ends mid-write
    w->Write("halb");
    ::_exit(0);
  }
  // Waiting for the child ensures the left temporary exists before the caller goes on.
  int status = 0;
  ::waitpid(child, &status, 0);
}

TEST(FileOps, AFileOfTheLongestNameSavesThroughAShortTemporaryNameThatTheCleanUpKnows) {
  testing::TempDir dir;
  const std::string base(246, 'n');  // 22 bytes more would pass the longest name of 255 bytes
  // Both names share their first 245 bytes, so shortened temporary names still have to tell the
  // two files apart.
  const std::string other = std::string(245, 'n') + "m";  // same first bytes, another file
  const std::string file = dir.File(base), otherFile = dir.File(other);
  WriteFileAtomically(file, "eins");
  WriteFileAtomically(file, "zwei");
  EXPECT_EQ(ReadWholeFile(file), "zwei");
  WriteFileAtomically(otherFile, "x");
  KilledWrite(file);
  KilledWrite(otherFile);
  // The two files plus one killed writer's temporary file for each.
  EXPECT_EQ(Entries(dir.Path()).size(), 4u);
  // Each cleanup removes exactly the temporary file of its own file, not the other's.
  EXPECT_EQ(RemoveStaleTemporaryFiles(file), 1);
  EXPECT_EQ(RemoveStaleTemporaryFiles(otherFile), 1);
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{base, other}));
}

TEST(FileOps, TheCleanUpLeavesTheTemporaryFileOfAWriteStillAtWork) {
  testing::TempDir dir;
  const std::string file = dir.File("db.vlr");
  WriteFileAtomically(file, "alt");
  KilledWrite(file);
  // This writer's temporary exists while the cleanup runs, and it must be spared.
  AtomicFileWriter w(file);
  w.Write("neu");
  // The killed writer's temporary file is removed, and the live writer can still commit
  // afterwards.
  EXPECT_EQ(RemoveStaleTemporaryFiles(file), 1);  // only the killed one
  w.Commit();
  EXPECT_EQ(ReadWholeFile(file), "neu");
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"db.vlr"}));
}

TEST(FileOps, AKeptCopyHasTheSourcesPermissionsAndReplacesALinkAtItsName) {
  testing::TempDir dir;
  const std::string source = dir.File("db.vlr"), keep = dir.File("db.dat10"), other = dir.File("andere");
  WriteFileAtomically(source, "privat");
  ASSERT_EQ(::chmod(source.c_str(), 0600), 0);
  WriteFileAtomically(other, "fremd");
  ASSERT_EQ(::chmod(other.c_str(), 0644), 0);
  // The copy's name starts out as a link to another file with other permissions.
  ASSERT_EQ(::symlink("andere", keep.c_str()), 0);
  // The copy replaces the link with a regular file rather than writing through it, so "andere"
  // keeps its content and its mode of 0644.
  EXPECT_TRUE(CopyFileKeepingPermissions(source, keep));
  EXPECT_EQ(ReadWholeFile(other), "fremd");
  EXPECT_EQ(ModeOf(other), 0644u);
  struct stat st {};
  ASSERT_EQ(::lstat(keep.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ModeOf(keep), 0600u);
  EXPECT_EQ(ReadWholeFile(keep), "privat");
  // A copy that is there already (of another mode) takes the source's too.
  ASSERT_EQ(::chmod(keep.c_str(), 0666), 0);
  // An existing copy with mode 0666 is brought back to the source's 0600.
  EXPECT_TRUE(CopyFileKeepingPermissions(source, keep));
  EXPECT_EQ(ModeOf(keep), 0600u);
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"andere", "db.dat10", "db.vlr"}));
}

TEST(FileLock, IsExclusiveAndStaysOnTheFileThatASavePutsInPlace) {
  testing::TempDir dir;
  const std::string file = dir.File("db.vlr");
  WriteFileAtomically(file, "eins");
  FileLock first, second;
  ASSERT_EQ(first.Acquire(file), FileLock::Result::Locked);
  // The lock is exclusive even between two FileLock objects in one process. A refused Acquire
  // leaves `second` without an open descriptor.
  EXPECT_EQ(second.Acquire(file), FileLock::Result::HeldElsewhere);
  EXPECT_FALSE(second.IsOpen());
  // A save moves the lock to the new file before that is in place.
  AtomicFileWriter w(file);
  w.Write("zwei");
  // KeepLockedIn must come before Commit, so the new file is already locked when it takes the name
  // and no other process can lock it in between.
  w.KeepLockedIn(first);
  w.Commit();
  EXPECT_TRUE(first.IsLocked());
  EXPECT_EQ(second.Acquire(file), FileLock::Result::HeldElsewhere);
  // After the commit, the lock's descriptor refers to the file now at the name, and reading
  // through it gives the 4 bytes of "zwei".
  EXPECT_EQ(IdentityOfDescriptor(first.Descriptor()), IdentityOf(file));
  char buf[8] = {};
  EXPECT_EQ(::pread(first.Descriptor(), buf, sizeof buf, 0), 4);
  EXPECT_EQ(std::string(buf), "zwei");
  first.Release();
  EXPECT_EQ(second.Acquire(file), FileLock::Result::Locked);
  // Locking a missing file throws instead of returning a Result.
  EXPECT_THROW(first.Acquire(dir.File("fehlt.vlr")), FileError);
}

TEST(FileOps, ACommitUnlessChangedKeepsAnotherWritersVersion) {
  testing::TempDir dir;
  const std::string file = dir.File("db.vlr");
  // Gives the name beside the file that carries the number n, such as "db (3).vlr".
  auto beside = [&](int n) { return dir.File("db (" + std::to_string(n) + ").vlr"); };
  WriteFileAtomically(file, "eins");
  // The identity taken when the file was opened, against which the commit compares the file's
  // state.
  FileIdentity opened = IdentityOf(file);
  {
    AtomicFileWriter w(file);
    w.Write("unsere");
    EXPECT_EQ(w.CommitUnlessChanged(opened, beside), file);  // unchanged: replaced
  }
  EXPECT_EQ(ReadWholeFile(file), "unsere");
  // `opened` is not updated inside the loop, so both changes below are compared with the state
  // after "unsere".
  opened = IdentityOf(file);
  struct Change {
    const char* what;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"replaced", [&] { WriteFileAtomically(file, "andere"); }},
      {"written in place", [&] { std::ofstream(file, std::ios::app) << "+"; }},
  };
  // beside(2) is taken, so the first change is written to beside(3) and the second to beside(4),
  // while "schon da" stays.
  WriteFileAtomically(beside(2), "schon da");
  int next = 3;
  for (const Change& c : changes) {
    c.change();
    const std::string theirs = ReadWholeFile(file);
    AtomicFileWriter w(file);
    w.Write("meine");
    // An append keeps the inode, yet the commit still treats the file as changed, so FileIdentity
    // tells apart more than the inode.
    EXPECT_EQ(w.CommitUnlessChanged(opened, beside), beside(next)) << c.what;
    EXPECT_EQ(ReadWholeFile(file), theirs) << c.what;
    EXPECT_EQ(ReadWholeFile(beside(next)), "meine") << c.what;
    ++next;
  }
  EXPECT_EQ(ReadWholeFile(beside(2)), "schon da");
}

TEST(FileOps, ARenameWithoutReplacingLeavesEveryTakenNameAsItIs) {
  testing::TempDir dir;
  const std::string from = dir.File("neu.tmp");
  struct Taken {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Taken taken[] = {
      {"a file", [](const std::string& p) { WriteFileAtomically(p, "alt"); }},
      {"a link that leads nowhere",
       [](const std::string& p) { ASSERT_EQ(::symlink("fehlt.vlr", p.c_str()), 0); }},
      {"a folder", [](const std::string& p) { EnsureDirectory(p); }},
  };
  int i = 0;
  for (const Taken& t : taken) {
    SCOPED_TRACE(t.what);
    const std::string to = dir.File("ziel" + std::to_string(i++) + ".vlr");
    t.make(to);
    WriteFileAtomically(from, "neu");
    // Every taken name gives EEXIST, whether a file, a dangling link or a folder, and the source
    // keeps its content.
    EXPECT_EQ(RenameWithoutReplacing(from, to), EEXIST);
    EXPECT_EQ(ReadWholeFile(from), "neu");
    EXPECT_FALSE(FileExists(dir.File("fehlt.vlr")));
  }
  EXPECT_EQ(ReadWholeFile(dir.File("ziel0.vlr")), "alt");
  const std::string free = dir.File("frei.vlr");
  // A free name gives 0, and afterwards the source name is gone.
  EXPECT_EQ(RenameWithoutReplacing(from, free), 0);
  EXPECT_EQ(ReadWholeFile(free), "neu");
  EXPECT_FALSE(FileExists(from));
}

TEST(FileOps, ACommitAsConfirmedReplacesOnlyWhatTheUserAgreedToAndAsksAboutAnythingElse) {
  enum class Answer { Yes, No, Throw };
  struct Case {
    const char* what;
    std::function<void(testing::TempDir&)> before;     // before the user agrees
    std::function<void(testing::TempDir&)> meanwhile;  // after that, before the commit
    Answer answer;                                     // to every question at the commit
    int questions;                                     // how many are asked there
    const char* at;                                    // what the name holds afterwards
  };
  auto write = [](const char* name, const char* content) {
    return [=](testing::TempDir& dir) { WriteFileAtomically(dir.File(name), content); };
  };
  auto link = [](const char* name, const char* to) {
    return [=](testing::TempDir& dir) { ASSERT_EQ(::symlink(to, dir.File(name).c_str()), 0); };
  };
  const Case cases[] = {
      {"the agreed file", write("db.vlr", "alt"), {}, Answer::No, 0, "neu"},
      {"the agreed file, written in place",  // the same file still: only its name counts
       write("db.vlr", "alt"),
       [](testing::TempDir& dir) { std::ofstream(dir.File("db.vlr"), std::ios::app) << "+"; }, Answer::No, 0,
       "neu"},
      {"a free name", {}, {}, Answer::No, 0, "neu"},
      {"a file made meanwhile, declined", {}, write("db.vlr", "fremd"), Answer::No, 1, "fremd"},
      {"a file made meanwhile, agreed", {}, write("db.vlr", "fremd"), Answer::Yes, 1, "neu"},
      {"a file made meanwhile, refused", {}, write("db.vlr", "fremd"), Answer::Throw, 1, "fremd"},
      {"the agreed file replaced meanwhile", write("db.vlr", "alt"), write("db.vlr", "anders"), Answer::No, 1,
       "anders"},
      {"a link to another file", link("db.vlr", "andere.vlr"), {}, Answer::No, 0, "neu"},
      {"a link that leads nowhere", link("db.vlr", "fehlt.vlr"), {}, Answer::No, 0, "neu"},
      {"a link put in place of the agreed file", write("db.vlr", "alt"),
       [](testing::TempDir& dir) {
         ASSERT_EQ(::unlink(dir.File("db.vlr").c_str()), 0);
         ASSERT_EQ(::symlink("andere.vlr", dir.File("db.vlr").c_str()), 0);
       },
       Answer::No, 1, "andere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    const std::string file = dir.File("db.vlr");
    WriteFileAtomically(dir.File("andere.vlr"), "andere");
    if (c.before) c.before(dir);
    // IdentityOfName describes what the name itself holds, so a link is compared as a link and not
    // as its target.
    const FileIdentity confirmed = IdentityOfName(file);
    // Held from the agreement on, as a caller does: the file keeps its inode.
    FileLock lock;
    // Acquire throws for a missing file, so the lock is taken only where something exists at the
    // name.
    if (IdentityOf(file).exists) {
      ASSERT_EQ(lock.Acquire(file), FileLock::Result::Locked);
    }
    int questions = 0;
    bool placed = false;
    const std::string error = FileErrorOf([&] {
      // ReplaceName makes the commit replace whatever is at the name, even a link, instead of
      // writing through it.
      AtomicFileWriter w(file, 0600, AtomicFileWriter::AtLink::ReplaceName);
      w.Write("neu");
      w.KeepLockedIn(lock);
      if (c.meanwhile) c.meanwhile(dir);
      // The question is asked only when the name no longer holds the confirmed file. A false
      // answer keeps what is there, and a throw from it escapes the commit.
      placed = w.CommitAsConfirmed(confirmed, [&] {
        ++questions;
        if (c.answer == Answer::Throw) throw FileError("abgelehnt");
        return c.answer == Answer::Yes;
      });
    });
    // The count shows that an unchanged name, even with new content in place, or a link that was
    // already there when the user agreed, leads to no question.
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(error, c.answer == Answer::Throw ? "abgelehnt" : "");
    EXPECT_EQ(ReadWholeFile(file), c.at);
    // CommitAsConfirmed returns true exactly when the new content took the name.
    EXPECT_EQ(placed, std::string(c.at) == "neu");
    if (placed) {
      // The name itself now holds the new file, locked from the start.
      struct stat st {};
      EXPECT_TRUE(::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) << "a link is left";
      EXPECT_TRUE(lock.IsLocked());
      // The lock passed with KeepLockedIn now holds the file at the name, and that name is a
      // regular file.
      EXPECT_TRUE(SameFile(IdentityOfDescriptor(lock.Descriptor()), IdentityOfName(file)));
    }
    EXPECT_EQ(ReadWholeFile(dir.File("andere.vlr")), "andere");  // a link's target stays
    EXPECT_FALSE(FileExists(dir.File("fehlt.vlr")));
    std::set<std::string> expected = {"andere.vlr", "db.vlr"};
    EXPECT_EQ(Entries(dir.Path()), expected);  // no temporary file stays
  }
}

TEST(FileOps, AWriterThatReplacesTheNameOwesNothingToTheFileThere) {
  testing::TempDir dir;
  const std::string file = dir.File("db.vlr");
  WriteFileAtomically(file, "alt");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // Another group than the user's: possible for the super-user only.
  const bool otherGroup = ::chown(file.c_str(), static_cast<uid_t>(-1), ::getegid() + 1) == 0;
  const mode_t previous = ::umask(022);
  // Unlike the default writer, ReplaceName does not refuse a read-only file at the name.
  AtomicFileWriter w(file, 0640, AtomicFileWriter::AtLink::ReplaceName);  // no refusal
  w.Write("neu");
  // The name still holds what was confirmed, so the question is never asked, and the commit places
  // the file despite the answer false.
  EXPECT_TRUE(w.CommitAsConfirmed(IdentityOfName(file), [] { return false; }));
  ::umask(previous);
  EXPECT_EQ(ReadWholeFile(file), "neu");
  // The new file gets the writer's 0640, which umask 022 leaves whole, not the old file's 0444,
  // and with privilege also the effective group, not the old one.
  EXPECT_EQ(ModeOf(file), 0640u);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  if (otherGroup) {
    EXPECT_EQ(st.st_gid, ::getegid());
  }
}

TEST(FileOps, TheRemovalOfLeftFilesKeepsWhatAWriterMayStillHold) {
  // Each file is named after what it is; `rejected` holds what its writer never writes.
  const std::set<std::string> all = {"left.free", "left.locked", "left.second-name",
                                     "left.link", "left.fifo",   "left.rejected",
                                     "other",     "keep"};
  struct Case {
    HeldWhen held;
    std::set<std::string> removed;
  };
  // Which names go depends on HeldWhen. In both cases a locked file and its own name stay.
  const Case cases[] = {
      {HeldWhen::LockRefused, {"left.free"}},
      // A second name goes: the file keeps its other one.
      {HeldWhen::LockedElsewhere, {"left.free", "left.second-name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.held));
    testing::TempDir dir;
    for (const char* name : {"left.free", "left.locked", "keep"}) WriteFileAtomically(dir.File(name), "ja");
    WriteFileAtomically(dir.File("left.rejected"), "nein");
    WriteFileAtomically(dir.File("other"), "ja");
    ASSERT_EQ(::link(dir.File("keep").c_str(), dir.File("left.second-name").c_str()), 0);
    ASSERT_EQ(::symlink("keep", dir.File("left.link").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.File("left.fifo").c_str(), 0600), 0);
    FileLock writer, keepWriter;  // writers at work
    ASSERT_EQ(writer.Acquire(dir.File("left.locked")), FileLock::Result::Locked);
    ASSERT_EQ(keepWriter.Acquire(dir.File("keep")), FileLock::Result::Locked);
    std::set<std::string> looked;
    // RemoveStaleFiles looks only at names the predicate accepts. It passes an open descriptor to
    // the callback and removes only what the callback accepts, returning how many it removed.
    const int removed = RemoveStaleFiles(
        dir.Path(), [](std::string_view name) { return name.rfind("left.", 0) == 0; }, c.held,
        [&](std::string_view name, int fd) {
          looked.insert(std::string(name));
          char first = 0;
          // Accepts a file only if its first byte is 'j', so "ja" is removed and "nein" stays.
          return ::pread(fd, &first, 1, 0) == 1 && first == 'j';
        });
    // The link, the FIFO, the locked file, the rejected file and the names outside "left." stay in
    // both cases.
    EXPECT_EQ(removed, static_cast<int>(c.removed.size()));
    std::set<std::string> expected = all;
    for (const std::string& name : c.removed) expected.erase(name);
    EXPECT_EQ(Entries(dir.Path()), expected);
    EXPECT_EQ(ReadWholeFile(dir.File("keep")), "ja");
    // Only regular files that nobody holds are looked at.
    std::set<std::string> lookedAt = {"left.free", "left.rejected"};
    // Only with LockedElsewhere does the second name of the locked "keep" reach the callback and
    // get removed.
    if (c.held == HeldWhen::LockedElsewhere) lookedAt.insert("left.second-name");
    EXPECT_EQ(looked, lookedAt);
  }
}

}  // namespace
}  // namespace vel
