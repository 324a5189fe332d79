// A test entry's listener that keeps tests to their own temporary folders:
// it notes the folder the program works in (one of its own, made empty at
// its start: TestEntry.h) as each test starts and again once it has ended,
// and a test that left an entry there new, changed or gone is named with
// those entries. Such a file would also be read by the tests after it, so
// the program fails (Failures() after the run).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace testentry {

class FolderWatch : public ::testing::EmptyTestEventListener {
public:
    explicit FolderWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void OnTestStart(const ::testing::TestInfo&) override { before_ = Look(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const Listing after = Look();
        std::string changed;
        for (const auto& [name, stamp] : after) {
            const auto was = before_.find(name);
            if (was == before_.end() || was->second != stamp) changed += " " + name;
        }
        for (const auto& [name, stamp] : before_)
            if (!after.count(name)) changed += " " + name + " (removed)";
        if (!changed.empty())
            failures_.push_back(std::string(test.test_suite_name()) + "." + test.name() +
                                " wrote into " + folder_.string() + ":" + changed);
    }

    const std::vector<std::string>& Failures() const { return failures_; }

private:
    // Each entry's kind, size and modification time: a file rewritten in
    // place shows as changed, a folder written into by its time.
    using Listing = std::map<std::string, std::tuple<int, std::uintmax_t, long long>>;

    Listing Look() const {
        Listing listing;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code statEc;
            const auto status = it->symlink_status(statEc);
            const auto time = it->last_write_time(statEc).time_since_epoch().count();
            const auto size = it->is_regular_file(statEc) ? it->file_size(statEc) : 0;
            listing[it->path().filename().string()] = {static_cast<int>(status.type()), size,
                                                       static_cast<long long>(time)};
        }
        return listing;
    }

    std::filesystem::path folder_;
    Listing before_;
    std::vector<std::string> failures_;
};

}  // namespace testentry
