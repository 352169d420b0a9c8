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

std::vector<std::string> uniqueFaderNames(const std::vector<std::string>& sliceNames)
{
    std::vector<std::string> names;
    names.reserve(sliceNames.size());
    for (const auto& sliceName : sliceNames)
        names.push_back(cut(sliceName, ffgl::parameterNameSize));

    // No suffix gives a name that is some fader's own, so the first fader of a name finds it free.
    const std::unordered_set<std::string> ownNames(names.begin(), names.end());
    std::unordered_set<std::string> given;
    // Per name, the number to try next: each smaller one gave a name that is taken for good.
    std::unordered_map<std::string, std::size_t> nextNumbers;
    for (auto& name : names)
    {
        if (given.insert(name).second)
            continue;
        auto& number = nextNumbers.try_emplace(name, 2).first->second;
        for (;; ++number)
        {
            const auto suffix = " " + std::to_string(number);
            auto candidate = cut(name, ffgl::parameterNameSize - suffix.size()) + suffix;
            if (ownNames.count(candidate) == 0 && given.insert(candidate).second)
            {
                name = std::move(candidate);
                break;
            }
        }
    }
    return names;
}
