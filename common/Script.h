// Text scripts as lists of typed commands: the owner registers a keyword per
// command (an id and the class that parses its arguments) before loading;
// lines without a known keyword go to the default class, if one is
// registered under the empty keyword.
//
// Script file: lines split at CR and LF (empty lines vanish); '#' first on
// a line makes a comment; "keyword:arguments", where a blank before the ':'
// also ends the keyword; arguments separated by ',' (empty fields skipped).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class CCommandBase {
public:
    virtual ~CCommandBase() = default;
    // text is the script's own buffer; a command copies what it keeps.
    virtual void Parse(char* text) = 0;

    int32_t m_id = 0;
    int32_t m_line = 0;  // line of the script file, from 1 (for messages)
};

// The comma fields of an argument text, empty fields skipped.
class ArgumentFields {
public:
    explicit ArgumentFields(const char* text) : p_(text ? text : "") {}
    // The next field, or false when none is left.
    bool Next(std::string* field);

private:
    const char* p_;
};

// Decimal numbers as the scripts write them: leading blanks, an optional
// sign, digits up to the first other character (none gives 0); out-of-range
// values saturate.
int32_t ParseScriptInt(const std::string& field);
float ParseScriptFloat(const std::string& field);

namespace script_detail {
inline void ParseField(ArgumentFields& f, int32_t& out) {
    std::string s;
    out = f.Next(&s) ? ParseScriptInt(s) : 0;
}
inline void ParseField(ArgumentFields& f, uint8_t& out) {
    int32_t v;
    ParseField(f, v);
    out = static_cast<uint8_t>(v & 0xFF);
}
inline void ParseField(ArgumentFields& f, bool& out) {
    int32_t v;
    ParseField(f, v);
    out = v != 0;
}
inline void ParseField(ArgumentFields& f, float& out) {
    std::string s;
    out = f.Next(&s) ? ParseScriptFloat(s) : 0.0f;
}
inline void ParseField(ArgumentFields& f, std::string& out) {
    if (!f.Next(&out)) out.clear();
}
}  // namespace script_detail

class CCommand0 : public CCommandBase {
public:
    void Parse(char*) override {}
};

// A command whose arguments are read field by field in declaration order.
// A missing number is 0 and a missing string empty.
template <class... A>
class TCommand : public CCommandBase {
public:
    void Parse(char* text) override {
        ArgumentFields fields(text);
        std::apply([&](auto&... a) { (script_detail::ParseField(fields, a), ...); }, args);
    }
    template <size_t I>
    const auto& Arg() const {
        return std::get<I>(args);
    }

    std::tuple<A...> args{};
};

template <class A>
using TCommand1 = TCommand<A>;
template <class A, class B>
using TCommand2 = TCommand<A, B>;
template <class A, class B, class C>
using TCommand3 = TCommand<A, B, C>;
template <class A, class B, class C, class D>
using TCommand4 = TCommand<A, B, C, D>;
template <class A, class B, class C, class D, class E>
using TCommand5 = TCommand<A, B, C, D, E>;
template <class A, class B, class C, class D, class E, class F>
using TCommand6 = TCommand<A, B, C, D, E, F>;

class CScript {
public:
    class ICommandFactory {
    public:
        virtual ~ICommandFactory() = default;
        virtual CCommandBase* Create() = 0;
    };
    template <class T>
    class CCommandFactory : public ICommandFactory {
    public:
        explicit CCommandFactory(int32_t id) : id_(id) {}
        CCommandBase* Create() override {
            CCommandBase* c = new T();
            c->m_id = id_;
            return c;
        }

    private:
        int32_t id_;
    };

    CScript() = default;
    ~CScript() { Clear(); }
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // A keyword already registered keeps its first class and id; the empty
    // keyword replaces the default class.
    template <class T>
    void RegisterCommand(int32_t id, const std::string& keyword) {
        if (keyword.empty()) {
            default_ = std::make_unique<CCommandFactory<T>>(id);
            return;
        }
        if (!keywords_.count(keyword))
            keywords_.emplace(keyword, std::make_unique<CCommandFactory<T>>(id));
    }

    // False, with the commands and cursor as they were, when the file cannot
    // be read.
    bool Load(const char* path);
    // The same over text in memory (tests, benchmarks); always succeeds.
    void LoadFromText(const char* text, size_t size);
    // The command at the cursor, moving past it; null at the end.
    CCommandBase* NextCommand();
    void Rewind() { cursor_ = 0; }
    void ClearCommands();
    // The commands and every registration.
    void Clear();
    size_t CommandCount() const { return commands_.size(); }
    bool AtEnd() const { return cursor_ >= commands_.size(); }

private:
    void ParseLine(char* line, int32_t number);

    std::map<std::string, std::unique_ptr<ICommandFactory>> keywords_;
    std::unique_ptr<ICommandFactory> default_;
    std::deque<std::unique_ptr<CCommandBase>> commands_;
    size_t cursor_ = 0;
};
