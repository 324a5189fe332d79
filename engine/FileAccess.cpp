#include "engine/FileAccess.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/Package.h"
#include "platform/Clipboard.h"
#include "platform/Ini.h"
#include "platform/Text.h"

ModuleRecord g_module;
bool g_useConvertedResources = false;

CFileReader::CFileReader(const char* path) : file_(platform::File::OpenRead(path ? path : "")) {}

bool CFileReader::Read(void* buffer, uint32_t n) { return file_.Read(buffer, n, &bytesMoved_); }

uint32_t CFileReader::Seek(int32_t distance, uint32_t origin) {
    int64_t r = file_.Seek(distance, static_cast<int>(origin));
    if (r < 0) {
        // Like the system call, a failed move leaves the position where it was.
        r = file_.Seek(0, platform::kSeekCurrent);
    }
    return static_cast<uint32_t>(r);
}

uint32_t CFileReader::GetSize() {
    int64_t s = file_.Size();
    return s < 0 ? 0 : static_cast<uint32_t>(s);
}

CFileWriter::CFileWriter(const char* path) : path_(path ? path : "") {
    if (path_.empty()) return;
    platform::RemoveLeftoverTemporaries(path_);
    if (TargetRefused()) return;
    open_ = temp_.Create(path_, 0644);
    if (!open_) error_ = errno;
}

CFileWriter::~CFileWriter() { Close(); }

bool CFileWriter::Write(const void* buffer, uint32_t n) {
    errno = 0;
    bool ok = temp_.file().Write(buffer, n, &bytesMoved_);
    if (!ok || bytesMoved_ != n) {
        // A short write without an error number is a full disk.
        if (!failed_) error_ = errno != 0 ? errno : ENOSPC;
        failed_ = true;
    }
    return ok;
}

uint32_t CFileWriter::Seek(int32_t distance, uint32_t origin) {
    platform::File& file = temp_.file();
    int64_t r = file.Seek(distance, static_cast<int>(origin));
    if (r < 0) r = file.Seek(0, platform::kSeekCurrent);
    return static_cast<uint32_t>(r);
}

bool CFileWriter::Close() {
    if (!open_) return false;
    open_ = false;
    bool ok = !failed_ && temp_.file().Sync();
    if (!ok && !failed_) error_ = errno;
    temp_.file().Close();
    if (ok && TargetRefused()) ok = false;
    if (ok) {
        ok = temp_.RenameTo(path_);
        if (!ok) error_ = errno;
    }
    if (!ok) temp_.Remove();
    return ok;
}

bool CFileWriter::TargetRefused() {
    const char* kind = platform::NotRegularFileKind(path_);
    if (!kind) return false;
    failed_ = true;
    error_ = platform::IsDirectory(path_) ? EISDIR : EEXIST;
    return true;
}

bool ResourceFile::Open(const char* path) {
    reader_.reset();
    if (!path) return false;
    std::unique_ptr<CFileReader> reader;
    if (g_packageIndex.MountedCount() != 0)
        reader = std::make_unique<CPackageFileReader>(path);
    else
        reader = std::make_unique<CFileReader>(path);
    if (!reader->IsOpen()) return false;
    reader_ = std::move(reader);
    return true;
}

std::string ProgramFolderOf(const std::string& modulePath) {
    size_t cut = modulePath.rfind('/');
    if (cut == std::string::npos) cut = modulePath.rfind('\\');
    if (cut == std::string::npos) return std::string();
    return modulePath.substr(0, cut + 1);
}

void InitModulePaths(void* instance, void* window) {
    g_module.instance = instance;
    g_module.window = window;
    g_module.folder = ProgramFolderOf(platform::GetExecutablePath());
}

void SplitPath(const std::string& path, std::string* directory, std::string* name) {
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') rest = rest.substr(2);  // drive part
    size_t cut = rest.find_last_of("/\\");
    if (directory) *directory = cut == std::string::npos ? std::string() : rest.substr(0, cut + 1);
    if (name) *name = cut == std::string::npos ? rest : rest.substr(cut + 1);
}

void GetClipboardText(char* buffer, uint32_t size) {
    if (!buffer || size == 0) return;
    std::string text = platform::Utf8ToCp932(platform::GetClipboardTextUtf8());
    uint32_t n = static_cast<uint32_t>(text.size() < size - 1 ? text.size() : size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool IniFile::Open(const char* name) {
    path_ = platform::GetCurrentDir() + "/" + (name ? name : "");
    if (!platform::PathExists(path_)) return false;
    // A folder, FIFO or device under the name is never opened.
    const char* kind = platform::NotRegularFileKind(path_);
    errno = 0;
    const bool readable = !kind && platform::File::OpenRead(path_).IsOpen();
    if (readable) return true;
    // Its keys then read as missing: said once, not at every read.
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::fprintf(stderr, "%s: not used (%s); its settings keep their defaults\n", path_.c_str(),
                     kind ? (std::string(kind) + " has its name").c_str()
                          : std::generic_category().message(errno != 0 ? errno : EACCES).c_str());
    return false;
}

int IniFile::GetInt(const char* section, const char* key) const {
    return platform::GetPrivateProfileInt(section, key, -1, path_);
}

uint32_t IniFile::GetString(const char* section, const char* key, char* buffer,
                            uint32_t size) const {
    return platform::GetPrivateProfileString(section, key, "", buffer, size, path_);
}

int EqualPeerId(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 16) == 0 ? 1 : 0; }
