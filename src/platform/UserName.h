#pragma once
// The login name of the user running the program.

#include <QString>

// The account name as the system knows it ("maria"), at most 254 characters;
// empty when it cannot be read.
QString UserName();
