/*
 * Punctuates a message for display.
 */
#include "shown_message.h"

namespace calc {

std::u16string ShownMessage(std::u16string message) {
    // back() is undefined on an empty string.
    if (!message.empty() && message.back() > u'.') {
        message.push_back(u'.');
    }
    return message;
}

} // namespace calc
