#pragma once

#include <QString>
#include <vector>

namespace zarvok {

// One entry of the skin list: the name the list shows and the skin file it attaches, relative
// to the launcher folder. Names are compared exactly, case included: "Win7" is "皮肤/win7.she".
struct SkinChoice {
    QString name;
    QString file;
};

// In the order the list shows them; the first is the start-up skin.
const std::vector<SkinChoice>& skinChoices();

// The file of the skin with exactly this name; empty when no skin has it.
QString skinFileFor(const QString& name);

}  // namespace zarvok
