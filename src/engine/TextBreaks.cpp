#include "engine/TextBreaks.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {
namespace {

// Two-character words of the game's texts, in code point order. A text with
// a word not listed still wraps, between any two of its characters.
constexpr std::array kWords{
    U"一个",
    U"一关",
    U"一座",
    U"一次",
    U"三倍",
    U"下一",
    U"不会",
    U"不用",
    U"不错",
    U"任务",
    U"保存",
    U"保留",
    U"允许",
    U"免费",
    U"全部",
    U"关闭",
    U"再玩",
    U"冷却",
    U"出色",
    U"分数",
    U"别忘",
    U"加满",
    U"加载",
    U"区域",
    U"升级",
    U"即可",
    U"取消",
    U"可以",
    U"商店",
    U"地块",
    U"地形",
    U"地面",
    U"城市",
    U"声音",
    U"太棒",
    U"奖杯",
    U"存储",
    U"完成",
    U"完美",
    U"容量",
    U"小人",
    U"开始",
    U"得上",
    U"得分",
    U"必须",
    U"忘了",
    U"手中",
    U"打造",
    U"按钮",
    U"换一",
    U"接得",
    U"放置",
    U"旋转",
    U"时候",
    U"是时",
    U"晴空",
    U"暮色",
    U"更多",
    U"朝霞",
    U"本局",
    U"模式",
    U"步行",
    U"水井",
    U"水车",
    U"河流",
    U"浏览",
    U"游戏",
    U"演示",
    U"点击",
    U"特惠",
    U"玩法",
    U"现在",
    U"用完",
    U"白色",
    U"相同",
    U"相连",
    U"知道",
    U"砖块",
    U"确定",
    U"磁贴",
    U"礼包",
    U"空位",
    U"空间",
    U"结束",
    U"维修",
    U"背景",
    U"获得",
    U"视频",
    U"览器",
    U"角色",
    U"解锁",
    U"设置",
    U"跳过",
    U"轻触",
    U"过去",
    U"这个",
    U"进度",
    U"迷你",
    U"适合",
    U"选定",
    U"速度",
    U"道路",
    U"重新",
    U"金币",
    U"金色",
    U"隐私",
    U"震动",
    U"非凡",
    U"靴子",
    U"页面",
    U"领取",
    U"高分",
};

// Punctuation that never starts a line, and the openers that never end one.
constexpr std::u32string_view kNoLineStart = U"，。、！？：；）」』》〉…・％";
constexpr std::u32string_view kNoLineEnd = U"（「『《〈";

}  // namespace

bool MayBreakBetweenWide(char32_t before, char32_t after) {
    if (kNoLineStart.find(after) != std::u32string_view::npos) return false;
    if (kNoLineEnd.find(before) != std::u32string_view::npos) return false;
    const char32_t pair[2] = {before, after};
    const std::u32string_view word(pair, 2);
    return !std::binary_search(kWords.begin(), kWords.end(), word,
                               [](std::u32string_view a, std::u32string_view b) { return a < b; });
}

}  // namespace engine
