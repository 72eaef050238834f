#include "app/Program.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"

Program::Program(Platform& platform) : platform_(platform), clock_(std::make_unique<frmClock>(platform)) {}

Program::~Program() = default;

void Program::Start() { clock_->Form_Load(); }
