// Places in the file system.
//
// The all-users documents folder holds "Velmarot/" with "Dat/" (templates),
// "Database/" (the default folder of database files) and "Zirivo.ini".
// On Linux it is the user's documents folder as the desktop names it
// (DocumentsDirFor); the environment variable VELMAROT_DOCUMENTS_DIR
// overrides it (tests always set it to a temporary folder).
#pragma once

#include <string>
#include <vector>

namespace vel {

// The all-users documents folder with a trailing '/'; never empty:
// VELMAROT_DOCUMENTS_DIR when set, else DocumentsDirFor() of $HOME,
// $XDG_CONFIG_HOME (default $HOME/.config) and $XDG_DOCUMENTS_DIR, else the
// current folder.
std::string GetCommonDocumentsDir();

// The documents folder of the user with home folder `home`, with a trailing
// '/'. The desktop's folder is `documentsVariable` when not empty, else the
// XDG_DOCUMENTS_DIR line of `configHome`/user-dirs.dirs ("$HOME/..." or an
// absolute path), else home + "/Documents"; when that is no folder, the home
// folder. Earlier versions took home + "/Documents" (or `documentsVariable`)
// when it existed and the home folder otherwise, and did not read
// user-dirs.dirs: while the desktop's folder holds no "Velmarot/" and that
// earlier place holds one, the earlier place stays in use, so databases,
// templates and settings kept there are still found.
std::string DocumentsDirFor(const std::string& home, const std::string& configHome,
                            const std::string& documentsVariable);

// GetCommonDocumentsDir() + "Velmarot/", with a trailing '/'.
std::string VelmarotDocumentsDir();

// Folder of the running executable with a trailing '/' (empty when unknown).
std::string ExecutableDir();

// The file the build writes into its installation data folder (and the
// installation copies with it): a folder is the programs' installation data
// only when it holds this file and the file begins with kInstallationDataMark.
inline constexpr const char* kInstallationDataMarker = "velmarot-data";
inline constexpr const char* kInstallationDataMark = "Velmarot installation data";

// The folder of the installation data (templates "ZirivoNew17.dat", the demo
// database), with a trailing '/': InstallationDataDirFor(ExecutableDir());
// the environment variable VELMAROT_DATA_DIR overrides it.
std::string InstallationDataDir();
// The first of exeDir + "../share/velmarot/" (an installation), + "../data/"
// (the programs of the build tree in build/bin), + "../../data/" (the build's
// tools and test programs) that holds the marker above; a folder that merely
// exists or holds other files is never taken. Empty when none does.
std::string InstallationDataDirFor(const std::string& exeDir);

// Copies every file of the installation data folder whose name matches one of
// `names` into `targetDir` when it is missing there (existing files are never
// replaced). Returns the names copied.
std::vector<std::string> ProvideInstallationFiles(const std::vector<std::string>& names, const std::string& targetDir);

// Path helpers on '/'-separated paths.
std::string ChangeFileExt(const std::string& path, const std::string& newExt);  // ext with dot
std::string ExtractFileName(const std::string& path);
std::string ExtractFileDir(const std::string& path);  // without trailing '/'
std::string ExtractFileExt(const std::string& path);  // with dot, "" when none
bool FileExists(const std::string& path);
bool EnsureDirectory(const std::string& path);  // creates it with its parents

}  // namespace vel
