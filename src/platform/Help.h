#pragma once
#include <optional>

// The help pages, opened in the desktop's viewer so they outlive the dialog.
class Help {
public:
    virtual ~Help() = default;
    // nullopt: the contents.
    virtual void show(std::optional<int> context) = 0;
};
