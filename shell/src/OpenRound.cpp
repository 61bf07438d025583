#include "shell/OpenRound.h"

#include <map>

namespace shell {

namespace {
std::map<int, RoundFinisher>& finishers() {
    static std::map<int, RoundFinisher> m;
    return m;
}
}  // namespace

void registerRoundFinisher(int table, RoundFinisher finisher) {
    if (finisher)
        finishers()[table] = finisher;
    else
        finishers().erase(table);
}

RoundFinisher roundFinisher(int table) {
    const auto it = finishers().find(table);
    return it == finishers().end() ? nullptr : it->second;
}

}  // namespace shell
