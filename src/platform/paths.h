// Places in the file system.
//
// The all-users documents folder holds "Velmarot/" with "Dat/" (templates),
// "Database/" (the default folder of database files) and "Zirivo.ini".
// On Linux it is the user's documents folder; the environment variable
// VELMAROT_DOCUMENTS_DIR overrides it (tests always set it to a temporary folder).
#pragma once

#include <string>
#include <vector>

namespace vel {

// The all-users documents folder with a trailing '/'; never empty (falls back
// to the home folder, then to the current folder).
std::string GetCommonDocumentsDir();

// GetCommonDocumentsDir() + "Velmarot/", with a trailing '/'.
std::string VelmarotDocumentsDir();

// Folder of the running executable with a trailing '/' (empty when unknown).
std::string ExecutableDir();

// The folder of the installation data (templates "ZirivoNew17.dat", the demo
// database), with a trailing '/': the first of ExecutableDir() + "data/",
// + "../data/", + "../../data/" (the build tree), + "../share/velmarot/"
// that holds a template ("ZirivoNew*.dat"); the environment variable
// VELMAROT_DATA_DIR overrides it. Empty when none exists.
std::string InstallationDataDir();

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
