/*
 * Holds the fixed skin list, built once on first use, and finds a skin's file by comparing names
 * exactly with a linear scan in list order, so with a repeated name the first entry wins.
 */
#include "SkinChoices.h"

namespace zarvok {

using namespace Qt::StringLiterals;

const std::vector<SkinChoice>& skinChoices() {
    static const std::vector<SkinChoice> choices = {
        {u"初始默认"_s, u"skin.she"_s},  // the start-up skin, beside the program itself
        {u"酷黑"_s, u"皮肤/酷黑.she"_s},         {u"中国红"_s, u"皮肤/中国红.she"_s},
        {u"迅雷看看"_s, u"皮肤/迅雷看看.she"_s}, {u"QQ2008"_s, u"皮肤/QQ2008.she"_s},
        {u"QQ2009"_s, u"皮肤/QQ2009.she"_s},     {u"QQ影音"_s, u"皮肤/QQ影音.she"_s},
        {u"积木"_s, u"皮肤/积木.she"_s},         {u"Win7"_s, u"皮肤/win7.she"_s},
        {u"Win8"_s, u"皮肤/win8.she"_s},         {u"Office2007"_s, u"皮肤/office2007.she"_s},
    };
    return choices;
}

QString skinFileFor(const QString& name) {
    for (const SkinChoice& choice : skinChoices())
        if (choice.name == name) return choice.file;
    // An empty result is how ApplySkin knows to attach nothing.
    return {};
}

}  // namespace zarvok
