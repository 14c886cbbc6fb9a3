#ifndef OIVNORVNODES_TESTS_TESTSUPPORT_H
#define OIVNORVNODES_TESTS_TESTSUPPORT_H

// The platform's next action-method index, now and as it was just before the
// test program called OivNorvNodes::init.
int nextActionMethodIndex();
int actionMethodIndexBeforeInit();

#endif
