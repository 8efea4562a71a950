// Fuzzes variable names and number texts: the input up to its first zero byte is a name, the rest
// a value. The name is written, read, tested and evaluated with "$" through a local table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/vars/numbers.h"
#include "quiet_log.h"
#include "script/evaluate_number.h"
#include "script/variables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (SendLogToDevNull(), true);
    (void)ready;
    if (size > 4096)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string name(input.substr(0, split));
    const std::string value(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    VariableTable locals = {{"i", value}, {value, name}};
    SetVariable(&locals, name, value);
    GetVariable(&locals, name);
    VariableExists(&locals, name);
    EvaluateNumber(&locals, "$" + name);
    TextToInt(value);
    FloatToText(TextToFloat(value), 10);
    return 0;
}
