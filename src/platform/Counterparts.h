#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// What a Windows program's arguments become for its counterpart.
enum class CounterpartArguments {
    None,           // dropped: the counterpart has no use for them
    ExistingFiles,  // only those naming an existing file or folder, as native paths
    ExplorerFolder, // explorer's own syntax ("/e,<folder>"): the folder, which must exist; else home
};

// Where Windows keeps the program; a bare name matches wherever it lives.
// Program Files stands for any folder below "C:\Program Files\", where the accessories that
// are not in the Windows folder live.
enum CounterpartFolder { InWindowsFolder = 1, InSystemFolder = 2, InProgramFiles = 4 };

// A program of Windows and the programs of this desktop that stand in for it.
struct Counterpart {
    QString windowsName;  // file name, compared without regard to case
    int folders;          // CounterpartFolder flags
    QStringList programs; // tried in this order on PATH at the moment of the start
    CounterpartArguments arguments;
};

const std::vector<Counterpart>& Counterparts();

// The row for a program's file name, with or without its ".exe" or ".com"; nullptr when none.
const Counterpart* FindCounterpart(const QString& fileName);
