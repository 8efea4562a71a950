// Tells a watching program (the start-up benchmark) the moment the first frame is on the screen,
// without a line in the log or on the output: with STOREY_REPORT_FIRST_FRAME set to the number of
// an open file descriptor, one byte is written to it and it is closed.
#pragma once

// Reads the variable at the first call and reports at most once per process.
void ReportFirstFrameShown();
