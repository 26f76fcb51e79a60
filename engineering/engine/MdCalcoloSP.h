#pragma once
// The cost of a production sheet: the weight and material of its blank, its
// painting, the labour of its working lines with the set-up spread over the batch,
// the mark-up and the price. Three steps, run in that order, each a function of plain
// values that gives the fields it computed or its failure; the window writes them
// into its row and boxes. And the recalculation of a list of sheets from the current
// colours and materials, written per table.
//
// Modes: 0 the shown sheet (the caller re-reads its lines and gives the material
// chosen in its list, which step 1 requires); 1 a run over the list (the caller gives
// the lines to count and the material row); 2 the batch changed (step 3 only: the
// divisor always from the batch table, and the sheet's divisor set to it).
//
// Amounts and weights are exact decimals (Denaro), rounded half away from zero at the
// currency's decimals where the rules round; the partial total is not rounded.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

#include "core/engine/EsitoOperazione.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "platform/db/Connection.h"

// A working line as the computation reads it; Null where the line has no value.
struct RigaSP {
  QVariant costoUnit;  // COSTUNIT_CC
  QVariant quantita;   // QUANT_CC, per piece
  QVariant setup;      // QUANT_SETUP, for the whole batch
  bool escluso = false;
};

// A row of the batch table tbLotti: batches up to `quantita` spread their set-up over
// `divisore` pieces.
struct LottoSP {
  double quantita = 0;
  double divisore = 0;
};

// The material of the blank (tbMateriali).
struct MaterialeSP {
  QVariant spessore;  // SPESS
  QVariant pesoSp;    // PESOSP, kilograms per cubic decimetre
  QVariant costo;     // COSTO, per kilogram
};

// The sheet's numbers, as its boxes or its row hold them; Null where empty.
struct NumeriSP {
  QVariant ax, bx, cx;   // the blank: X, Y in millimetres, Z the thickness
  QVariant incrMat;      // material increment, per cent
  QVariant lotto;        // batch quantity
  bool lottoFrz = false; // the set-up spread over the batch divisor
  QVariant qtaDiv;       // the sheet's batch divisor
  QVariant costoCol, costoCol1;  // the colours' costs per square metre
  QVariant costoMat, costoVer;   // material and painting costs (step 3 alone)
  QVariant costo1, costo2;
  QVariant incrTot;      // mark-up on the partial total, per cent
  bool totConc1 = false; // the price is agreed
};

// What a step computed: each field empty when the step did not reach it. The costs
// and totals are amounts, the weight and the divisor numbers.
// `rifiuto`: 87 no material chosen (told with 187 and 1538), 1107 no batch divisor
// (with 751). `errore`: a value the computation cannot use (an empty unit cost,
// quantity, colour or material cost), with its trail ("Sect. CalcMask3() - [Phase 2]").
struct EsitoSP : EsitoOperazione {
  QVariant peso, qtaDiv;
  std::optional<Denaro> costoMat, costoVer, totParz, totXXX, totConc;
  // The recalculation mark goes: the whole computation (or step 3) went through.
  bool marcaTolta = false;
  bool fallito() const { return rifiuto != 0 || errore.presente(); }
};

// Step 1 (and 2 and 3): PESO and COSTOMAT from the blank and the material, then the
// painting and the totals with that material cost. `mat` is the material (nullptr:
// none chosen, refused with 87 outside mode 1). `codice` names the sheet in the
// trail when the list is shown (empty otherwise). 0, or -1 with the failure in `out`
// (the fields of the steps that went through stay in it).
int CalcMask1(int mode, const NumeriSP& n, const QVector<RigaSP>& righe, const QVector<LottoSP>& lotti, const MaterialeSP* mat,
              int numDec, const QString& codice, EsitoSP& out);
// Step 2: COSTOVER, the painted area times the two colours' costs.
int CalcMask2(int mode, const NumeriSP& n, int numDec, const QString& codice, EsitoSP& out);
// Step 3: labour, set-up and the totals with n.costoMat and n.costoVer.
int CalcMask3(int mode, const NumeriSP& n, const QVector<RigaSP>& righe, const QVector<LottoSP>& lotti, int numDec,
              const QString& codice, EsitoSP& out);

// A line's total: (quantity + set-up) times the unit cost, rounded; empty values
// count as 0.
Denaro TotaleRigaSP(const QVariant& costoUnit, const QVariant& quantita, const QVariant& setup, int numDec);

// The batch table, in CODICE order (VARIE, read on any connection of the company).
QVector<LottoSP> LeggiLotti(morvo::db::Connection& cn, const ContestoDitta& ditta);
// A sheet's lines in SQZ order, all of them (the computation leaves the excluded ones
// out), on a PRODUZ connection.
QVector<RigaSP> RigheCostoSP(morvo::db::Connection& cn, qlonglong numeroDoc);

// ---- The recalculation of a list of sheets -----------------------------------------

// The results of the sheets a run computes, gathered a sheet at a time and written in
// one statement: each sheet's key, three values of the run's own (their SQL types
// given once: "float8", "numeric", "text") and the seven the computation gives
// (EsitoSP; its amounts as numeric from their decimal text). A
// divisor or an agreed price the computation left alone comes as NULL and keeps the
// stored value; every other column takes what was gathered.
class ScrittureSP {
 public:
  explicit ScrittureSP(const std::array<QString, 3>& tipiPropri) : tipi_(tipiPropri) {}
  void aggiungi(qlonglong numeroDoc, const std::array<QVariant, 3>& propri, const EsitoSP& e);
  qsizetype size() const { return testi_[0].size(); }
  bool isEmpty() const { return size() == 0; }
  // One UPDATE of `tabella` (checked): `set` assigns the run's own columns from v.p1,
  // v.p2, v.p3 (and from `extra`, as $12 on), the computation's columns follow.
  void scrivi(morvo::db::Connection& cn, const QString& tabella, const QString& set, const QVariantList& extra = {}) const;

 private:
  std::array<QString, 3> tipi_;
  std::array<QStringList, 11> testi_;
  std::array<QVector<bool>, 11> nulli_;
};


struct IngressoCalcoloSchede {
  QVector<qlonglong> schede;  // NUMERO_DOC, in the list's order
  int da = 0;                 // the first to compute (after a failed one the user let pass)
};

struct EsitoCalcoloSchede {
  int calcolate = 0;   // sheets written
  int saltate = 0;     // passed over: no material, excluded, material gone
  // The sheet whose computation failed (an index into `schede`), -1 for none; its
  // row keeps every stored value. The run stopped there: the caller asks whether it
  // goes on (message 706) and runs again from the next one.
  int fallita = -1;
  EsitoSP calcolo;     // that sheet's failure
  // A sheet another workstation holds (the refusal names the holder) or a failure of
  // the database: the run stopped; the sheets before it are written.
  Errore errore;
};

// Recalculates the sheets from the current master data: the colour costs of tbColori
// by the colours' descriptions (0 for a colour no row describes), the thickness of the
// material as CX, its weight and cost, the working date as DATA; then the whole
// computation in mode 1, on the lines that are not excluded. A sheet without material,
// excluded, or whose material is gone, is passed over. Each sheet's record lock is
// taken, in the list's order, before it is written; the sheets go in parts of some
// hundreds, each part read in one round trip and written in one statement, in a
// transaction of its own. `cn` is a PRODUZ connection; the one that holds a window's
// own lock of a sheet computes that sheet under it. 0, or -1 (fallita or errore).
int CalcolaSchede(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoCalcoloSchede& in,
                  EsitoCalcoloSchede& out);
