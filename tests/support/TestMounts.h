#pragma once
// A mount table the test rewrites; counts how often the drives read it.
#include "platform/LinuxDrives.h"
#include <QByteArray>
#include <utility>

class TestMounts : public MountTable {
public:
    QByteArray text;
    bool dirty = true;
    int reads = 0;
    bool changed() override { return std::exchange(dirty, false); }
    QByteArray read() override {
        ++reads;
        return text;
    }
};
