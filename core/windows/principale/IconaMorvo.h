#pragma once
// The program's own picture for its windows' title bars (in place of the toolkit's).
#include <QIcon>

QIcon IconaMorvo();
