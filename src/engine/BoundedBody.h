#pragma once
// An answer's body taken in pieces as the network hands them over, up to a
// limit: past it the body is refused whole, so an endless or huge answer
// costs at most the limit in memory, never the whole stream.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class BoundedBody {
public:
    explicit BoundedBody(size_t limit) : _limit(limit) {}

    // False once the body would pass the limit: the piece is not kept, the
    // text taken so far is let go, and every later piece is refused too.
    bool Append(std::string_view piece) {
        if (_refused) return false;
        if (piece.size() > _limit - _text.size()) {
            _refused = true;
            std::string().swap(_text);
            return false;
        }
        _text.append(piece);
        return true;
    }
    bool Refused() const { return _refused; }
    size_t Limit() const { return _limit; }
    std::string& Text() { return _text; }

private:
    size_t _limit;
    std::string _text;
    bool _refused = false;
};

}  // namespace engine
