#pragma once
// An article's table of values ("D.B."): its layout rows (tbXConf: the headings, one
// caption a column, a picture) and value rows (tbXDati: a row key and one value a
// column), and the measures of an article that line entry computes a quantity from.
// Each write runs in one transaction on the connection given.
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// A layout row for the article; its key.
long CreaConfigurazioneDB(morvo::db::Connection& cn, long article);
// A value row for the article; its key.
long CreaRigaDB(morvo::db::Connection& cn, long article);
// The picture of a layout row: its drive (empty on the data drive) and path, under
// the row's record lock.
void ImmagineConfigurazioneDB(morvo::db::Connection& cn, long sqz, const QString& rete, const QString& pathh);

// The layout rows and the value rows of the article `article` in the order they were
// made, or of every article (the one company-wide table) when it is absent.
CondizioneSql SqlConfigurazioniDB(const std::optional<QVariant>& article);
CondizioneSql SqlRigheDB(const std::optional<QVariant>& article);

// The measure table: every value row with its layout row's headings (X_CAMPO1 ...
// X_CAMPO100) and its values (XX_CAMPO1 ...), in the numeric order of the row keys
// (CAMPO0, numbers written as text; other keys last).
QString SqlTabellaMisure();

// Writes the measures of an article (each column with its value) after taking the
// article's record lock: refused whole, naming the holder, while another workstation
// holds it. Only the columns given are written. On `cn`, or on a connection of its
// own to the catalog `catalogo`.
void SalvaMisure(morvo::db::Connection& cn, long numero, const QVector<QPair<QString, QVariant>>& columns);
void SalvaMisure(const morvo::db::ConnectionInfo& catalogo, long numero, const QVector<QPair<QString, QVariant>>& columns);
