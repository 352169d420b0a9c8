#include "plugin/FaderNames.h"

#include "ffgl/NameField.h"

#include <unordered_map>
#include <unordered_set>

namespace
{
std::string cut(const std::string& text, std::size_t room)
{
    return text.substr(0, ffgl::wholeCharactersLength(text, room));
}
} // namespace

std::vector<FaderName> uniqueFaderNames(const std::vector<std::string>& sliceNames)
{
    std::vector<std::string> ownNames;
    ownNames.reserve(sliceNames.size());
    for (const auto& sliceName : sliceNames)
        ownNames.push_back(cut(sliceName, ffgl::parameterNameSize));

    // No suffix gives a name that is some fader's own, so the first fader of a name finds it free
    // and keeps it.
    const std::unordered_set<std::string> anyOwn(ownNames.begin(), ownNames.end());
    std::unordered_map<std::string, std::size_t> holders; ///< per own name, the fader keeping it
    std::unordered_set<std::string> givenWithSuffix;
    // Per name, the number to try next: each smaller one gave a name that is taken for good.
    std::unordered_map<std::string, std::size_t> nextNumbers;
    std::vector<FaderName> names;
    names.reserve(ownNames.size());
    for (std::size_t fader = 0; fader < ownNames.size(); ++fader)
    {
        const auto& own = ownNames[fader];
        const auto [holder, keeps] = holders.try_emplace(own, fader);
        if (keeps)
        {
            names.push_back({own, std::nullopt});
            continue;
        }
        auto& number = nextNumbers.try_emplace(own, 2).first->second;
        for (;; ++number)
        {
            const auto suffix = " " + std::to_string(number);
            auto candidate = cut(own, ffgl::parameterNameSize - suffix.size()) + suffix;
            if (anyOwn.count(candidate) == 0 && givenWithSuffix.insert(candidate).second)
            {
                names.push_back({std::move(candidate), holder->second});
                break;
            }
        }
    }
    return names;
}
