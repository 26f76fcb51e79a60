#pragma once
// The tree of a bill of materials in the tree window ("Diagramma"): the product, its
// components down to three levels and the phases of its work sheet.
#include "engineering/engine/MdStdImpProd.h"
#include "lookup/windows/frmDetPnf.h"
#include "platform/db/Connection.h"

// Fills `w` from the bill of the article `numero` read on `cn` (the bills' catalog
// of the caller) and shows it modally; the window is unloaded afterwards. An article
// without a bill shows nothing; an error while the tree is made is reported and the
// window not shown.
void DiagrDist(frmDetPnf* w, morvo::db::Connection& cn, qlonglong numero);
// The same in a window the caller keeps for its next tree: filled afresh and shown,
// then only hidden.
void DiagrDist(frmDetPnf& w, morvo::db::Connection& cn, qlonglong numero);
// The same, `insieme` read in the tree's round trip (see the engine's DiagrDist).
void DiagrDist(frmDetPnf& w, morvo::db::Connection& cn, qlonglong numero, InsiemeAlbero* insieme);
// The tree of the bill of an article of the company (the article master's tool).
void VisDiagrDist(long numero);
