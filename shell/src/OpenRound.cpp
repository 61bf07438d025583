/*
 * Keeps one registry that maps a table number to its round finisher and counters.
 */
#include "shell/OpenRound.h"

#include <map>

namespace shell {

namespace {
struct Registered {
    RoundFinisher finisher = nullptr;
    RoundCounters counters;
};
std::map<int, Registered>& finishers() {
    static std::map<int, Registered> m;
    return m;
}
}  // namespace

// A null finisher removes the table's entry; registering a table again replaces it.
void registerRoundFinisher(int table, RoundFinisher finisher, RoundCounters counters) {
    if (finisher)
        finishers()[table] = {finisher, counters};
    else
        finishers().erase(table);
}

RoundFinisher roundFinisher(int table) {
    const auto it = finishers().find(table);
    return it == finishers().end() ? nullptr : it->second.finisher;
}

// A table with no entry yields default counters, as roundFinisher yields null.
RoundCounters roundCounters(int table) {
    const auto it = finishers().find(table);
    return it == finishers().end() ? RoundCounters{} : it->second.counters;
}

}  // namespace shell
