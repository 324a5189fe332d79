// A fighter's dispatch of its own actions as a table: each row names a range
// of action ids and the fighter's step that runs one update of them. The ids
// are the ones every fighter shares; the steps are the fighter's own.
#pragma once

#include <cstddef>
#include <cstdint>

template <class F>
struct ActionRow {
    int16_t first, last;  // the ids first..last
    void (F::*step)();
};

// Runs the step of the first row that holds f's action; false when none does.
template <class F, size_t N>
bool RunActionRow(F& f, const ActionRow<F> (&rows)[N]) {
    for (const ActionRow<F>& row : rows) {
        if (f.actionId >= row.first && f.actionId <= row.last) {
            (f.*row.step)();
            return true;
        }
    }
    return false;
}
