/*
 * Implements Screen over Qt's own screen list, storing nothing itself.
 */
#pragma once
#include "platform/Screen.h"

class QtScreen : public Screen {
public:
    QRect geometry() const override;
    std::vector<QRect> all() const override;
};
