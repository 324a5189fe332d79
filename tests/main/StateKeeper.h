// A test entry's listener that takes a game's state (State's constructor) as
// each test starts and puts it back (State::Restore) once the test and its
// fixture's tear-down have ended, so no test sees what one before it left.
#pragma once

#include <gtest/gtest.h>

#include <memory>

namespace testentry {

template <class State>
class StateKeeper : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { saved_ = std::make_unique<State>(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (!saved_) return;
        saved_->Restore();
        saved_.reset();
    }

private:
    std::unique_ptr<State> saved_;
};

}  // namespace testentry
