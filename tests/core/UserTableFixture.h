#pragma once
// Moved to the test kit: this old spelling only forwards, for tests written
// before the move. Include "tests/support/UserTableFixture.h".

#include "tests/support/UserTableFixture.h"
