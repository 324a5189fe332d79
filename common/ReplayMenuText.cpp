#include "common/ReplayMenuText.h"

#include "platform/Text.h"

const std::string& ReplayMenuText(ReplayMenuTextId id) {
    static const std::string texts[] = {
        platform::Utf8ToCp932("削除しますか？"),
        platform::Utf8ToCp932("削除しました"),
        platform::Utf8ToCp932("削除に失敗しました"),
        platform::Utf8ToCp932("このリプレイは再生できません"),
        platform::Utf8ToCp932("リプレイを保存しました"),
        platform::Utf8ToCp932("リプレイを保存できませんでした"),
    };
    return texts[id];
}
