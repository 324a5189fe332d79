// The scrolling text lists both games' menus show: rows (a folder's file
// names, or rows a derived list builds) rendered once per rescan into text
// textures of 16 rows each, then drawn one row at a time where a menu wants
// them. Cursors and input are the menus' own (ListCursor).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "common/ListCursor.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "engine/TextRenderer.h"

class CInputManager;

class CFileList {
public:
    CFileList() = default;
    virtual ~CFileList();
    CFileList(const CFileList&) = delete;
    CFileList& operator=(const CFileList&) = delete;

    // Rebuilds the rows from the current folder, then renders them.
    virtual void Rescan();
    virtual void RenderRowTextures();
    // Releases every row texture and empties the rows.
    virtual void ReleaseTextures();
    // Appends one row's display text to its block's text; the length that
    // sizes the block's texture.
    virtual size_t FormatRow(std::string& blockText, size_t row);

    size_t GetCount() const { return entryNames.size(); }
    const std::string& GetFolder() const { return currentFolder; }
    // Null at or past the count.
    const char* GetEntryName(size_t row) const;
    uint8_t IsDirectory(size_t row) const;
    // Ignoring ASCII case; -1 when no row matches.
    int32_t FindEntry(const char* name) const;
    void EnterDirectory(size_t row);
    // True (nothing changes) in the root folder, else one folder up.
    bool GoUp();
    void DrawEntry(float x, float y, size_t row);
    // The row's file or folder as a path under the root folder, or false when
    // its name or the current folder could lead out of the root.
    bool RowPath(size_t row, std::string* path) const;
    void FormatEntryName(std::string& name) const;

    std::deque<std::string> entryNames;
    std::deque<uint8_t> folderFlags;
    std::deque<ManagedHandle> rowTextures;
    std::deque<CTile> rowTiles;
    std::string searchPattern;
    std::string rootFolder;
    std::string currentFolder;
    uint32_t nameByteLimit = 0;
    int32_t extensionLength = 4;
    uint8_t folderBrowsing = 0;

protected:
    // Appends the folder's matching files (and sub-folders first when
    // browsing); names another system could not list are skipped.
    void ScanFolder();
};

// A replay folder's list: sub-folders first (green), then the replays,
// greyed when playable says the file cannot be played (another data version,
// or unreadable).
class ReplayFileList : public CFileList {
public:
    ReplayFileList(const char* root, uint32_t byteLimit, bool (*playable)(const std::string& path));
    size_t FormatRow(std::string& blockText, size_t row) override;

private:
    bool (*playable_)(const std::string& path);
};

// A game's profile folder (pattern such as "profile/*.pf"): files only, rows
// cut to 24 bytes; an empty folder first gets the game's default profiles.
class ProfileFileList : public CFileList {
public:
    ProfileFileList(const char* pattern, int32_t extensionLength, void (*createDefaults)());
    void Rescan() override;
    bool Contains(const char* name) const { return FindEntry(name) >= 0; }

private:
    void (*createDefaults_)();
};

// The rows' text style, also used by the menus for texts beside a list.
TextStyle FileListTextStyle();

// A name the data's system could list: no control character, nothing that
// would break the row markup ('<') or a path built from it.
bool IsListableName(const std::string& name);

// Shift-JIS-aware cut: at most limit bytes, or limit + 1 when the last kept
// character is a double-byte one; a lead byte at the very end counts as one.
void ShortenShiftJis(std::string& text, uint32_t limit);

// The profile chooser both games' menus show over a file list: a cursor of
// 16 visible rows on the menu input's vertical counter, left and right
// turning a page.
struct FileListChooser {
    // Rescans the list and puts the cursor on row 0; the row count.
    int32_t Open(CFileList& list, CInputManager* input);
    // 0 while choosing; 1 with the row's file name and display name written
    // out (confirm on an empty list does nothing); 2 cancelled (cancel or
    // Esc). Moves play sound 39, confirm 40, cancel 41.
    int32_t Run(CFileList& list, CInputManager* input, std::string* fileName,
                std::string* displayName);
    // The backing at (352, 88), the cursor bar (when shown) and 16 rows.
    void Draw(CFileList& list, CSprite& backing, bool showCursor,
              void (*drawCursor)(float x, float y, float width));

    ListCursor cursor;
};
