#include "common/Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Resource.h"

bool ArgumentFields::Next(std::string* field) {
    while (*p_ == ',') ++p_;
    if (*p_ == '\0') return false;
    const char* end = std::strchr(p_, ',');
    if (!end) end = p_ + std::strlen(p_);
    field->assign(p_, end);
    p_ = end;
    return true;
}

int32_t ParseScriptInt(const std::string& field) {
    errno = 0;
    long v = std::strtol(field.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

float ParseScriptFloat(const std::string& field) {
    float v = std::strtof(field.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

bool CScript::Load(const char* path) {
    FileImage file;
    if (!path || !LoadTextResource(file, path)) return false;
    LoadFromText(file.data ? file.data.get() : "", file.size);
    return true;
}

void CScript::LoadFromText(const char* text, size_t size) {
    ClearCommands();
    // A private copy that lines can be cut in; a zero byte ends the text.
    std::vector<char> buffer(text, text + size);
    buffer.push_back('\0');
    char* p = buffer.data();
    char* const end = p + std::strlen(p);
    int32_t number = 1;
    while (p < end) {
        // CR LF, CR or LF ends a line; empty lines vanish but are counted.
        while (p < end && (*p == '\r' || *p == '\n')) {
            if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
            ++p;
            ++number;
        }
        if (p >= end) break;
        char* line = p;
        while (p < end && *p != '\r' && *p != '\n') ++p;
        const bool crlf = p + 1 < end && p[0] == '\r' && p[1] == '\n';
        *p = '\0';
        p += crlf ? 2 : 1;
        if (line[0] != '#') ParseLine(line, number);
        ++number;
    }
    cursor_ = 0;
}

void CScript::ParseLine(char* line, int32_t number) {
    char* colon = std::strchr(line, ':');
    if (colon) {
        char* blank = std::strchr(line, ' ');
        const char* keyEnd = blank && blank < colon ? blank : colon;
        auto it = keywords_.find(std::string(static_cast<const char*>(line), keyEnd));
        if (it != keywords_.end()) {
            std::unique_ptr<CCommandBase> command(it->second->Create());
            command->m_line = number;
            command->Parse(colon + 1);
            commands_.push_back(std::move(command));
            return;
        }
    }
    if (!default_) return;
    std::unique_ptr<CCommandBase> command(default_->Create());
    command->m_line = number;
    command->Parse(line);
    commands_.push_back(std::move(command));
}

CCommandBase* CScript::NextCommand() {
    if (cursor_ >= commands_.size()) return nullptr;
    return commands_[cursor_++].get();
}

void CScript::ClearCommands() {
    commands_.clear();
    cursor_ = 0;
}

void CScript::Clear() {
    ClearCommands();
    keywords_.clear();
    default_.reset();
}
