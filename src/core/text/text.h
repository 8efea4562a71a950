#pragma once
// The shared text functions: word splitting, line cleaning, byte filters, line reading from
// disk or pack, the file-existence test, the log, screen alignment, word wrap, Cyrillic table.
#include "core/text/alignment.h"
#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/cyrillic_table.h"
#include "core/pack/file_exists.h"
#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/text/tokenize.h"
#include "core/text/wrap_text.h"
