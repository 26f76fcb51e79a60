#pragma once
// The component management over the bills on the editor's list ("Gestione
// Componenti"): a component deleted from every bill, its validity ended, replaced by
// another article or added, the lines and heads refreshed from the article master,
// the phases' unit costs refreshed from the work centres. One run is one transaction
// on the bills' connection: every row it changes is checked for another
// workstation's record lock first (one held stops it whole, naming the holder), an
// article missing from the master stops it whole (460), and nothing is written then.
// The production commitments move with the lines' open quantities in the same
// transaction. Reads and writes go per table for all the listed bills at once.
#include <QString>
#include <QVector>

#include "core/engine/EsitoOperazione.h"
#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"

namespace distinte {

enum class OperazioneComp { Elimina = 1, FineValidita = 2, Modifica = 3, Aggiunta = 4, AggiornaArticoli = 5, AggiornaLavorazioni = 6 };

struct GestioneComp {
  OperazioneComp operazione = OperazioneComp::Elimina;
  QString componente;          // "Componente Distinta": the code looked for (trimmed)
  QString nuovo;               // "Nuovo Componente"
  QString dataFine;            // "Data Fine Validità", ddmmyy
  double quantita = 0;         // "Quantità Componente"
  bool misure = false;         // also the dimensions, gross weight and scrap
  bool temp = false;           // the staged bills of DOCTRANSF
  QString dataLav;             // the working date: DATA1 of an added line
  QVector<qlonglong> distinte; // the parents (NUMERO) of the bills on the list, in its order
};

// `rifiuto`: 460, `codice` is missing from the article master
struct EsitoComp : EsitoOperazione {
  QString codice;
  int righe = 0;      // lines (or phases) changed, added or deleted
};

EsitoComp GestCompDist(morvo::db::Connection& cn, const ContestoDitta& ditta, const GestioneComp& in);

// The commitments of many line changes at once: for each product only its open
// loads and launches are walked (ElabSitProdDC), the products without any skipped in
// one look. `prodotto`, `componente`, `quantita` (signed), `assieme` per change.
struct VariazioneImpegno {
  qlonglong prodotto = 0;
  qlonglong componente = 0;
  double quantita = 0;
  bool assieme = false;
};
void MuoviImpegniMolti(morvo::db::Connection& cn, const ContestoDitta& ditta, const QVector<VariazioneImpegno>& v);

}  // namespace distinte
