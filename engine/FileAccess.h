// File access: plain readers and writers, the one opener of game data, the
// whole-file buffer, module paths, the INI reader and small text helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/File.h"

// Reader of one plain file. A failed open leaves the handle empty.
class CFileReader {
public:
    CFileReader() = default;
    explicit CFileReader(const char* path);
    virtual ~CFileReader() = default;
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    // Up to n bytes; true when the system read succeeded, also at the end of file.
    virtual bool Read(void* buffer, uint32_t n);
    virtual uint32_t GetBytesRead() const { return bytesMoved_; }
    // Origin 0 start, 1 current, 2 end; returns the new position.
    virtual uint32_t Seek(int32_t distance, uint32_t origin);
    virtual uint32_t GetSize();

    bool IsOpen() const { return file_.IsOpen(); }

protected:
    platform::File file_;
    uint32_t bytesMoved_ = 0;
};

// Writer of one plain file. The bytes go to a new temporary file of this
// save's own beside the target, which replaces the target only when the
// writer is closed after every write succeeded, so a crash never leaves a
// half-written file and the target is a regular file after every save. The
// temporaries earlier saves of the target left are removed first. A target
// name held by anything but a regular file (a folder, FIFO, device) is never
// replaced: the writer does not open.
class CFileWriter {
public:
    explicit CFileWriter(const char* path);
    virtual ~CFileWriter();
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    virtual bool Write(const void* buffer, uint32_t n);
    virtual uint32_t GetBytesRead() const { return bytesMoved_; }
    virtual uint32_t Seek(int32_t distance, uint32_t origin);

    bool IsOpen() const { return open_; }
    // Closes and puts the file in place; false when anything failed. Runs
    // from the destructor when not called.
    bool Close();
    // The system's error number of the first step that failed (0 when none
    // did or the cause is unknown).
    int Error() const { return error_; }

private:
    // True, with the error set, when the target name is held by something
    // other than a regular file.
    bool TargetRefused();

    platform::SaveTemporary temp_;
    std::string path_;
    bool open_ = false;
    uint32_t bytesMoved_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

// Holds at most one open reader; opening again or leaving scope deletes it.
class ResourceFile {
public:
    ResourceFile() = default;
    ~ResourceFile() = default;
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    // Once an archive is mounted, only archive entries open; before that,
    // plain files relative to the working directory.
    bool Open(const char* path);
    CFileReader* Get() const { return reader_.get(); }
    CFileReader* operator->() const { return reader_.get(); }
    explicit operator bool() const { return reader_ != nullptr; }

private:
    std::unique_ptr<CFileReader> reader_;
};

// A whole file in memory followed by one zero byte.
struct FileImage {
    std::unique_ptr<char[]> data;
    uint32_t size = 0;

    void Free() {
        data.reset();
        size = 0;
    }
};

// The module record: main window, instance and the program's folder (ending
// in a separator).
struct ModuleRecord {
    void* window = nullptr;
    void* instance = nullptr;
    std::string folder;
};
extern ModuleRecord g_module;

void InitModulePaths(void* instance, void* window);
// The folder part of a program path: cut after its last "/", or after its
// last "\" when it holds no "/"; empty when it holds neither.
std::string ProgramFolderOf(const std::string& modulePath);

// Directory (drive dropped, separator kept) and, when asked, name with extension.
void SplitPath(const std::string& path, std::string* directory, std::string* name);

// Code page 932 clipboard text, truncated to size - 1 bytes and terminated.
void GetClipboardText(char* buffer, uint32_t size);

inline bool IsShiftJisLeadByte(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFE);
}

// Settings file in the working directory, read with profile-string semantics.
class IniFile {
public:
    // True when current directory + "/" + name is a file that can be read.
    // One that is there but cannot be used (a folder, no permission) is
    // logged, once per run.
    bool Open(const char* name);
    // -1 when the file, section or key is missing.
    int GetInt(const char* section, const char* key) const;
    // Empty when missing; returns the characters copied.
    uint32_t GetString(const char* section, const char* key, char* buffer, uint32_t size) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int EqualPeerId(const uint8_t* a, const uint8_t* b);

// Set once at start-up: every text, CSV, image, sound and palette is then
// read under its converted name.
extern bool g_useConvertedResources;
