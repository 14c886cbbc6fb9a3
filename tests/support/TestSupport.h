#ifndef OIVNORVNODES_TESTS_TESTSUPPORT_H
#define OIVNORVNODES_TESTS_TESTSUPPORT_H

#include "ActionMethodIndex.h"

// The platform's next action-method index as it was just before the test
// program called OivNorvNodes::init.
int actionMethodIndexBeforeInit();

#endif
