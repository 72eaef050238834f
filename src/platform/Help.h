#pragma once
#include <QString>
#include <functional>
#include <optional>

// The help pages, opened in the desktop's viewer so they outlive the dialog.
class Help {
public:
    // Why the page could not be shown, for a person.
    using Failure = std::function<void(const QString& why)>;
    virtual ~Help() = default;
    // nullopt: the contents. A page that cannot be shown calls failed once, at once or when the
    // viewer has given up.
    virtual void show(std::optional<int> context, Failure failed) = 0;
};
