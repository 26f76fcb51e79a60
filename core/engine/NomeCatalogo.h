#pragma once
// A company's catalog by the base name a document kind gives ("BOLLE" is BOLLE002 for
// company 002; the shared ones keep theirs): what the engines that read and write a
// document of the company's own tables name it by.
#include <QString>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"

inline QString NomeCatalogoDitta(const ContestoDitta& ditta, const QString& base) {
  return Catalogo::DiNome(base, ditta.PathDitta, ditta.PathAltro).nome();
}
