#include "common/FileList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/FileNames.h"
#include "common/GameFiles.h"
#include "common/Input.h"
#include "common/Music.h"
#include "engine/InputManager.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return i == a.size() && b[i] == '\0';
}

// '*' and '?' wildcards, ignoring ASCII case as the data's system does.
bool MatchPattern(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        for (const char* n = name;; ++n) {
            if (MatchPattern(pattern + 1, n)) return true;
            if (*n == '\0') return false;
        }
    }
    if (*name == '\0') return false;
    if (*pattern != '?' && LowerAscii(*pattern) != LowerAscii(*name)) return false;
    return MatchPattern(pattern + 1, name + 1);
}

struct FoundEntry {
    std::string name;
    bool directory;
};

// The folder's entries sorted by name ignoring case (a stable order in place
// of the directory's own).
std::vector<FoundEntry> ListFolder(const std::string& folder) {
    std::vector<FoundEntry> found;
    std::error_code ec;
    const std::string path = folder.empty() ? "." : ResolveGameFile(folder);
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        found.push_back({name, it->is_directory(typeError)});
    }
    std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) {
        size_t n = std::min(a.name.size(), b.name.size());
        for (size_t i = 0; i < n; ++i) {
            char x = LowerAscii(a.name[i]), y = LowerAscii(b.name[i]);
            if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
        return a.name.size() < b.name.size();
    });
    return found;
}

void SplitPattern(const std::string& pattern, std::string* folder, std::string* glob) {
    size_t slash = pattern.rfind('/');
    if (slash == std::string::npos) {
        folder->clear();
        *glob = pattern;
    } else {
        *folder = pattern.substr(0, slash);
        *glob = pattern.substr(slash + 1);
    }
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFE); }

}  // namespace

bool IsListableName(const std::string& name) {
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F ||
            std::string_view("<>\\:*?\"|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

TextStyle FileListTextStyle() {
    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 14;
    style.weight = 300;
    style.outline = 1;
    style.SetGradient(255, 255, 255, 160, 160, 255);
    style.lineSpacing = 2;
    return style;
}

void ShortenShiftJis(std::string& text, uint32_t limit) {
    if (limit == 0) return;
    size_t pos = 0;
    while (pos < text.size()) {
        const bool pair =
            IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size();
        pos += pair ? 2 : 1;
        if (pos >= limit) {
            text.resize(pos);
            return;
        }
    }
}

CFileList::~CFileList() {
    for (ManagedHandle h : rowTextures) g_textureManager.Release(h);
}

void CFileList::ScanFolder() {
    if (folderBrowsing) {
        for (const FoundEntry& e : ListFolder(currentFolder)) {
            if (!e.directory || e.name == "." || e.name == ".." || !IsListableName(e.name))
                continue;
            folderFlags.push_back(1);
            entryNames.push_back(e.name);
        }
        for (const FoundEntry& e : ListFolder(currentFolder)) {
            if (e.directory || !IsListableName(e.name) ||
                !MatchPattern(searchPattern.c_str(), e.name.c_str()))
                continue;
            folderFlags.push_back(0);
            entryNames.push_back(e.name);
        }
        return;
    }
    std::string folder, glob;
    SplitPattern(searchPattern, &folder, &glob);
    for (const FoundEntry& e : ListFolder(folder))
        if (!e.directory && IsListableName(e.name) && MatchPattern(glob.c_str(), e.name.c_str()))
            entryNames.push_back(e.name);
}

void CFileList::Rescan() {
    entryNames.clear();
    folderFlags.clear();
    ScanFolder();
    RenderRowTextures();
}

size_t CFileList::FormatRow(std::string& blockText, size_t row) {
    std::string name = entryNames[row];
    FormatEntryName(name);
    blockText += name;
    return name.size();
}

void CFileList::RenderRowTextures() {
    TextRenderer renderer;
    renderer.SetStyle(FileListTextStyle());
    for (ManagedHandle h : rowTextures) g_textureManager.Release(h);
    rowTextures.clear();
    rowTiles.clear();
    std::string block;
    size_t widest = 0;
    for (size_t row = 0; row < entryNames.size(); ++row) {
        widest = std::max(widest, FormatRow(block, row));
        block += "<br>";
        if (row % 16 == 15 || row + 1 == entryNames.size()) {
            const int32_t width = static_cast<int32_t>(7 * widest + 4);
            ManagedHandle texture = g_textureManager.CreateFromText(block.c_str(), &renderer, width,
                                                                    256, nullptr, nullptr);
            rowTextures.push_back(texture);
            rowTiles.emplace_back();
            rowTiles.back().Setup(texture, 0.0f, 0.0f, static_cast<float>(width), 16.0f);
            block.clear();
            widest = 0;
        }
    }
    renderer.Release();
}

void CFileList::ReleaseTextures() {
    for (ManagedHandle h : rowTextures) g_textureManager.Release(h);
    rowTextures.clear();
    rowTiles.clear();
    entryNames.clear();
    folderFlags.clear();
}

const char* CFileList::GetEntryName(size_t row) const {
    return row < entryNames.size() ? entryNames[row].c_str() : nullptr;
}

uint8_t CFileList::IsDirectory(size_t row) const {
    return row < folderFlags.size() ? folderFlags[row] : 0;
}

int32_t CFileList::FindEntry(const char* name) const {
    if (!name) return -1;
    for (size_t i = 0; i < entryNames.size(); ++i)
        if (EqualIgnoringCase(entryNames[i], name)) return static_cast<int32_t>(i);
    return -1;
}

void CFileList::EnterDirectory(size_t row) {
    if (row >= entryNames.size() || !IsDirectory(row)) return;
    currentFolder += "/" + entryNames[row];
}

bool CFileList::GoUp() {
    if (currentFolder == rootFolder) return true;
    size_t slash = currentFolder.rfind('/');
    currentFolder.resize(slash == std::string::npos ? 0 : slash);
    return false;
}

void CFileList::DrawEntry(float x, float y, size_t row) {
    if (row >= entryNames.size() || row / 16 >= rowTiles.size()) return;
    rowTiles[row / 16].DrawCell(x, y, 0, static_cast<int32_t>(row % 16));
}

namespace {

// One path component that stays where it is put: a plain file name, and not
// "." (which a file name may be, but a folder step would stand still on).
bool IsPathComponent(const std::string& name) { return name != "." && IsPlainFileName(name); }

}  // namespace

bool CFileList::RowPath(size_t row, std::string* path) const {
    const char* name = GetEntryName(row);
    if (!name || !IsPathComponent(name)) return false;
    // The folder only ever grows by listed folder names; checked all the
    // same, as a path leaving the root would play or delete another file.
    const std::string& folder = currentFolder;
    if (folder.compare(0, rootFolder.size(), rootFolder) != 0) return false;
    if (folder.size() > rootFolder.size()) {
        if (folder[rootFolder.size()] != '/') return false;
        size_t start = rootFolder.size() + 1;
        while (start <= folder.size()) {
            size_t end = folder.find('/', start);
            if (end == std::string::npos) end = folder.size();
            if (!IsPathComponent(folder.substr(start, end - start))) return false;
            start = end + 1;
        }
    }
    *path = folder + "/" + name;
    return true;
}

void CFileList::FormatEntryName(std::string& name) const {
    if (extensionLength > 0)
        name.resize(name.size() > static_cast<size_t>(extensionLength)
                        ? name.size() - static_cast<size_t>(extensionLength)
                        : 0);
    ShortenShiftJis(name, nameByteLimit);
}

ProfileFileList::ProfileFileList(const char* pattern, int32_t extension, void (*createDefaults)())
    : createDefaults_(createDefaults) {
    searchPattern = pattern;
    nameByteLimit = 24;
    extensionLength = extension;
    folderBrowsing = 0;
}

void ProfileFileList::Rescan() {
    CFileList::Rescan();
    if (GetCount() != 0 || !createDefaults_) return;
    createDefaults_();
    CFileList::Rescan();
}

ReplayFileList::ReplayFileList(const char* root, uint32_t byteLimit,
                               bool (*playable)(const std::string& path))
    : playable_(playable) {
    searchPattern = "*.rep";
    rootFolder = currentFolder = root;
    nameByteLimit = byteLimit;
    folderBrowsing = 1;
    extensionLength = 4;
}

size_t ReplayFileList::FormatRow(std::string& blockText, size_t row) {
    const std::string& entry = entryNames[row];
    if (IsDirectory(row)) {
        blockText += "<color 40FF40>" + entry + "</color>";
        return entry.size();
    }
    std::string name = entry;
    FormatEntryName(name);
    if (playable_ && playable_(currentFolder + "/" + entry))
        blockText += name;
    else
        blockText += "<color 404040>" + name + "</color>";
    return name.size();
}

int32_t FileListChooser::Open(CFileList& list, CInputManager* input) {
    list.Rescan();
    const auto count = static_cast<int32_t>(list.GetCount());
    cursor.BindVertical(input, count, 16);
    return count;
}

int32_t FileListChooser::Run(CFileList& list, CInputManager* input, std::string* fileName,
                             std::string* displayName) {
    const int32_t h = input ? input->horizontal : 0;
    if (h == 1) {
        cursor.PageDown();
        PlaySystemSe(39);
    } else if (h == -1) {
        cursor.PageUp();
        PlaySystemSe(39);
    } else if (cursor.Update()) {
        PlaySystemSe(39);
    }
    if (input && input->buttons[0] == 1) {
        const char* name = list.GetEntryName(static_cast<size_t>(cursor.position));
        if (!name) return 0;
        PlaySystemSe(40);
        if (fileName) *fileName = name;
        if (displayName) {
            *displayName = name;
            list.FormatEntryName(*displayName);
        }
        return 1;
    }
    if ((input && input->buttons[1] == 1) || IsKeyPressed(1, false, false, false)) {
        PlaySystemSe(41);
        return 2;
    }
    return 0;
}

void FileListChooser::Draw(CFileList& list, CSprite& backing, bool showCursor,
                           void (*drawCursor)(float x, float y, float width)) {
    backing.Draw(352.0f, 88.0f);
    if (showCursor && drawCursor)
        drawCursor(388.0f, 128.0f + 16.0f * static_cast<float>(cursor.position - cursor.first),
                   256.0f);
    for (int32_t row = 0; row < 16; ++row)
        list.DrawEntry(392.0f, 128.0f + 16.0f * static_cast<float>(row),
                       static_cast<size_t>(cursor.first + row));
}
