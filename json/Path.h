#ifndef VLMKALIDOR_JSON_PATH_H
#define VLMKALIDOR_JSON_PATH_H

#include <cstddef>
#include <exception>
#include <string>

namespace vlmKalidor {
namespace json {
namespace detail {

/// The JSON pointer of the place being written or read. A step that ends
/// by an exception leaves its token in place, so that the pointer names
/// where the failure happened when the exception reaches the public call.
class Path
{
public:
    /// One token for as long as it lives.
    class Step
    {
    public:
        Step(Path& path, const std::string& key) : path(path), length(path.text.size()), entered(uncaught())
        {
            path.text += '/';
            for (const char c : key)
            {
                if (c == '~')
                    path.text += "~0";
                else if (c == '/')
                    path.text += "~1";
                else
                    path.text += c;
            }
        }

        Step(Path& path, std::size_t position) : path(path), length(path.text.size()), entered(uncaught())
        {
            path.text += '/';
            path.text += std::to_string(position);
        }

        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

        ~Step()
        {
            if (uncaught() == entered)
                path.text.resize(length);
        }

    private:
        static int uncaught() { return std::uncaught_exceptions(); }

        Path& path;
        std::size_t length;
        int entered;
    };

    /// The pointer, "" for the whole document.
    const std::string& pointer() const { return text; }

private:
    std::string text;
};

/// A failure found by the JSON component itself; the public calls add the
/// pointer and raise it as JsonException.
struct Refusal
{
    std::string reason;
};

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
