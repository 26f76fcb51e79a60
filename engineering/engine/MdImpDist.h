#pragma once
// The import of bills of materials into the staged bills (DOCTRANSF tbDist, tbDistt,
// tbFas, tbFass): from a text file read by a saved layout of kind "L", or from the
// staging tables an outside program (a CAD export) fills (tbDistTemp, tbDistTemp1).
// Both sources give a flat sequence of records, each an article with its structure
// level; one walk turns it into staged heads, lines and work sheets and the articles
// to create. The whole source is checked first and refused at its first bad record;
// only then does one transaction write it all, under the import lock: the clearing of
// the earlier staged bills, the articles, the staged rows with their production
// quantities. The staging rows are walked in memory; a text file is walked as it is
// read, into tables of the run, so that neither its text nor its plan is held whole.
// Nothing is written when anything is refused or fails.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

#include "core/engine/CampiFile.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace impdist {

// ---- Options --------------------------------------------------------------------------

// The options row (XIMPOSTAZ tbIEDistBas).
struct Opzioni {
  QVariant sqz;
  int livello = 10;
  bool newart = true, revis = false, monitor = false, genuliv1 = false, artugual = false, carlav = false, codcad = false,
       modart = false;
  bool gencomm = false, genstev = false, genmvip = false, gencarp = false, genuliv = false;
};
// The first row of tbIEDistBas on `ximp`; the defaults when there is none.
Opzioni LeggiOpzioni(morvo::db::Connection& ximp);
// Whether a typed maximum level can be kept: 1 to 10 (else message 223 " (1-10)").
bool LivelloValido(const QString& typed);

// ---- The layout of a text file ----------------------------------------------------------

struct CampoLayout {
  QString campo;     // CAMPO, upper case, trimmed
  QString tipo;      // TIPOCAMPO
  int colonna = 1;   // 1-based
  int lunghezza = 1;
  QVariant integrat; // Null: nothing put in front
};
struct Layout {
  QString path;
  bool separato = false, sostapic = false, cancarmag = false, intestt = false;
  QString separatore;
  QVector<CampoLayout> campi;  // in SQZ order
};
// The layout `numero` of kind "L" on `ximp`: 0, or 608 (no field rows).
int LeggiLayout(morvo::db::Connection& ximp, qlonglong numero, Layout& l);
// The mandatory fields: 0, or 608 with the list of the names in `elenco`
// ("[LIVELLO, CODICE, DESCRIZION, QUANT_RIOR, REVV]").
int CampiObbligatori(const Layout& l, const Opzioni& o, QString& elenco);
// The layouts of kind "L" the window lists.
QString ElencoLayout();
struct VoceLayout {
  qlonglong numero = 0;
  QString nome, path;
  bool conPath = false;  // the layout names a file (PATHH neither Null nor blank)
};
QVector<VoceLayout> ElencoLayouts(morvo::db::Connection& ximp);
// The options row as the window binds it: its columns in mode "1", all in mode "2";
// and the row alone, as it is locked for editing.
CondizioneSql SqlOpzioni(bool modo2);
CondizioneSql SqlOpzioniRiga(const QVariant& sqz);

// ---- Records ------------------------------------------------------------------------------

// One record: slot 0 level, 1 code, 2 description, 3 quantity, 4 revision, 5 CAD
// position code, 6 to 9 "NAME+value" extra values (text import); the staging import
// keeps its material and treatments in their own fields.
struct Record {
  std::array<QString, 10> slot;
  QString codiceMat, trattSup, trattTer;
  int linea = 0;    // its line in the file (1-based), or its position in the source rows
  qlonglong sqz = 0;  // the source row (staging import)
};

// One line of the file against the layout: the slots filled (0 done, -1 failed).
int EstraeCampi(const QString& line, Record& r, const Layout& l, const Opzioni& o);
// The level of a dotted CAD position code: "0" 0, "1" 1, any other code the number
// of dots + 1. False (and `livello` untouched) for an empty code.
bool Elab_LivCAD_Liv1(QString& livello, const QString& codiceCad);

// A row of tbDistTemp as read.
struct RigaTemp {
  qlonglong sqz = 0;
  QVariant liveldist, codice, descrizion, quantita, revv, codds, codiceMat, trattSup, trattTer;
};
// The levels from the CAD codes of the rows, in order: the first coded row and every
// row coded "0" start a top assembly, the row after a top must be undotted. 0, or
// 751 with the 1-based position (+1, as the message shows it) in `posizione`.
int Elab_LivCAD_Liv2(QVector<RigaTemp>& righe, int& posizione);

// ---- The walk ---------------------------------------------------------------------------------

enum class Fonte { Testo, Tabelle };

struct TestaStaged {
  QString codice, descrizion, codds, codiceMat, trattSup, trattTer;
  int liveldist = 0;
  double qtaprod = 0;
  bool top = false;
  int record = -1;   // the record of the assembly itself (its operations)
};
struct RigaStaged {
  int testa = 0;     // index into the heads
  QString codice, descrizion, revv, codds, codiceMat, trattSup, trattTer, data1, data2;
  double quantita = 0;
  bool dist = false;
  std::optional<double> aa, bb, cc, pesolordo, tara;  // none: the article's
};
// An article the records need, by code: its first description, whether it is an
// assembly, its CAD code and revision (text import).
struct ArticoloImport {
  QString codice, descrizione;
  bool dist = false;
  QVariant codds, revv;
};
// What the articles of the company say of a code before the run (read up front).
struct ArticoloNoto {
  qlonglong numero = 0;
  QString revv;
};

// A line of the results text: `prima`, the text of message `messaggio` (0: none), `dopo`.
struct Nota {
  QString prima;
  int messaggio = 0;
  QString dopo;
};
// The results text of notes, in the user's language.
QString TestoNote(const ContestoDitta& ditta, const QVector<Nota>& note);

struct Piano {
  QVector<TestaStaged> teste;
  QVector<RigaStaged> righe;
  QVector<ArticoloImport> articoli;  // every code the records name, in their order
  QSet<QString> assiemi;             // codes (upper case) that became assemblies
  QVector<Nota> note;                // the results text, line by line
  int componenti = 0;                // component records processed
};

// Why the records are refused: 9965 a line and field (`campo` the field name,
// `motivo` a message number and `dettaglio` its argument), 1208 a record without a
// parent level (`codice`), 36 an invalid staging row still to be answered (633).
struct Rifiuto {
  int messaggio = 0;
  int linea = 0;
  QString campo, codice;
  int motivo = 0;
  QString dettaglio;
  int conteggio = 0;  // for 36: the components counted so far
};

struct ImpostazioniGiro {
  Fonte fonte = Fonte::Testo;
  Opzioni o;
  bool simulazione = false;
  QString dataLav;
};

// The text of the file's lines checked and cut into records: the header line
// skipped, the apostrophes made typographic (or spaces), blank lines passed over,
// CAD levels derived (a record without a CAD code skipped), records deeper than
// the maximum level skipped. A bad line gives false with the refusal.
bool RecordDaFile(const QStringList& lines, const Layout& l, const Opzioni& o, QVector<Record>& records, Rifiuto& rifiuto);
// The whole file checked as `lettore` reads it, nothing of it kept: every line as
// RecordDaFile checks it (control characters, every field against its column), a
// last line without its line end that does not reach its last field, and the levels'
// structure as the walk takes it. False with the refusal (9965, or 10384 when the
// progress stopped it; once every line is good, 1208 at the first record without a
// parent level); `records` the records the walk will take.
bool VerificaFile(LettoreImport& lettore, const Layout& l, const Opzioni& o, Rifiuto& rifiuto, qlonglong* records = nullptr);
// The records of the staging rows: each invalid row met takes the next answer to 36
// (Yes: passed over); one not yet answered gives false with 36 (its count in
// `conteggio`, its SQZ in `codice`), one answered No false with no message (the run
// given up).
bool RecordDaTabelle(const QVector<RigaTemp>& righe, const Opzioni& o, LetturaRisposte& risposte, QVector<Record>& records,
                     Rifiuto& rifiuto);

// The walk over the records, in memory: the staged heads and lines, the production
// quantities (a head's QTAPROD the sum, over the lines naming it, of the parent's
// QTAPROD times the line's quantity; a top's own quantity, 0 taken as 1), and the
// notes. `noti` are the articles of the company by code (upper case). False with
// the refusal (1208) at the first record without a parent level.
bool Cammina(const QVector<Record>& records, const ImpostazioniGiro& s, const QHash<QString, ArticoloNoto>& noti, Piano& p,
             Rifiuto& rifiuto);

// The lines of a file cut, checked and walked in one pass, its records not kept: the
// plan and the refusal that RecordDaFile and then Cammina (with no articles known)
// give; a bad line anywhere in the file is refused before a record without a parent
// level. The heads' `record` count the records as RecordDaFile would keep them.
bool PianoDaFile(const QList<QStringView>& lines, const Layout& l, const ImpostazioniGiro& s, Piano& p, Rifiuto& rifiuto);
// The same over the lines of a source read as a stream (a file's LettoreImport): no
// more than two parts of a few thousand lines are held at once.
bool PianoDaFile(const FonteRighe& fonte, const Layout& l, const ImpostazioniGiro& s, Piano& p, Rifiuto& rifiuto);
// The file changed between its check and its reading for the walk: nothing imported.
enum : int { kFileCambiato = 10391 };

// The articles of the company among `codici`, by upper-case code.
QHash<QString, ArticoloNoto> ArticoliNoti(morvo::db::Connection& art, const QStringList& codici);

// ---- The staging rows ----------------------------------------------------------------------

struct Operazione {
  qlonglong sqz = 0, sqz1 = 0;
  QVariant codiceCC, quantCC;
};
// The rows of tbDistTemp in SQZ order, and the operations of tbDistTemp1 in SQZ1
// order (on a DOCTRANSF connection).
QVector<RigaTemp> LeggiRigheTemp(morvo::db::Connection& doc);
QVector<Operazione> LeggiOperazioni(morvo::db::Connection& doc);
// The count of top assemblies waiting in tbDistTemp.
int ContaDistinteTemp(morvo::db::Connection& doc);

// ---- The writing ----------------------------------------------------------------------------

struct RichiestaScrittura {
  ImpostazioniGiro s;
  bool svuota = false;   // the earlier staged bills may be cleared (83 and 531 answered)
  // Staging import with CARLAV: the operations; centres 0 answered (633) by work sheet.
  QVector<Operazione> operazioni;
  // The answers to 676, one for each assembly row with centre-0 operations met (Yes:
  // they are passed over; No: the run is given up).
  Risposte risposte;
  // Text import: the file's lines, checked before, walked as they are read again and
  // written a part at a time into the run's tables (the plan and records then unused).
  LettoreImport* flusso = nullptr;
  const Layout* layout = nullptr;
};
// `domanda`: 83 staged bills exist (and `svuota` was not given); 676 a centre 0 (row in
// `sqz`). `rinuncia`: 676 answered No, nothing written.
struct EsitoScrittura : EsitoOperazione {
  bool rinuncia = false;
  qlonglong sqz = 0;
  int teste = 0, righe = 0, articoliCreati = 0, schede = 0, fasi = 0;
  QVector<Nota> note;       // the work-sheet notes ("  Tasks -----", centres)
  // Text import read as it is walked: its component records, the notes of its records
  // (MONITOR) and, should the file no longer be the one checked, the refusal
  // (kFileCambiato, or a record without a parent level).
  int componenti = 0;
  QVector<Nota> noteRecord;
  Rifiuto causa;
};
// Writes the plan (or, with `r.flusso`, the plan the file's lines give as they are
// read, in memory that does not grow with the file) on `art` (the company's ARTICOLI
// connection; the staged tables are named in the shared DOCTRANSF) in one transaction: the import lock (one import,
// clearing or confirmation at a time: another one is refused naming its holder), the
// clearing of the staged tables when asked (stopped whole by a staged row another
// workstation holds), the missing articles (not in simulation), existing articles'
// descriptions (MODART), the assemblies' DIST, the staged heads, lines and quantities,
// and with CARLAV the work sheets. 0 written; -1 with the question or the error,
// nothing written.
int ScriviPiano(morvo::db::Connection& art, const ContestoDitta& ditta, const Piano& p, const QVector<Record>& records,
                const RichiestaScrittura& r, EsitoScrittura& esito);

// The heads and lines of a plan into the tables of the run (imp_teste, imp_righe,
// made here and dropped with the caller's transaction), by COPY; `sqz` the keys the
// heads take.
void CopiaPiano(morvo::db::Connection& art, const Piano& p, const QVector<qlonglong>& sqz);

// Whether staged heads (and, for the staging import, work sheets) exist.
bool CiSonoStaged(morvo::db::Connection& art, const ContestoDitta& ditta, bool anchesSchede);

// ---- Clearing and the source rows ---------------------------------------------------------------

// ScarMovDist: every staged phase, work sheet, line and head deleted, in one
// transaction under the import lock; a staged row another workstation holds stops it
// whole, naming the holder (thrown).
void ScaricaStaged(morvo::db::Connection& art, const ContestoDitta& ditta);
// The source rows the run read (by SQZ) and their operations deleted: rows added
// since stay.
void CancellaSorgente(morvo::db::Connection& doc, const QVector<qlonglong>& sqz);

// ---- The two runs -----------------------------------------------------------------------------

struct RichiestaImport {
  ImpostazioniGiro s;
  LettoreImport::Avanzamento avanzamento;  // text import: the check's progress (false stops it)
  qlonglong layout = 0;       // text import: the layout's NUMERO
  QString file;               // text import: the local path of the file
  bool svuota = false;        // 83 and 531 answered Yes
  // Staging import: the answers to 36 (an invalid row) and 676 (centre-0 operations of
  // an assembly row), one for each time the run meets them, in the rows' order (Yes:
  // passed over; No: the run given up).
  Risposte risposte;
};
// `rifiuto`: 32, 608 (with `testo`), 145, 192, 751 (`posizione`), 9965, 1208,
// kFileCambiato (what it names in `causa`); `domanda`: 83, 36 (`causa`), 676 (`sqz`),
// its whole text in `testoDomanda`; `rinuncia`: a question answered No, nothing written.
struct EsitoImport : EsitoOperazione {
  QString testo;
  int posizione = 0;
  bool rinuncia = false;
  qlonglong sqz = 0;
  Rifiuto causa;
  QVector<Nota> note;  // the results text
  int componenti = 0, teste = 0, righe = 0, articoliCreati = 0, schede = 0;
  QVector<qlonglong> letti;  // staging import: the source rows read
};
// Esegue1: the file read and checked whole, walked, and written in one transaction.
// `art` a connection of the company's ARTICOLI, `ximp` of its XIMPOSTAZ. 0 written;
// -1 with the refusal, the question or the error, nothing written.
int Esegue1(morvo::db::Connection& art, morvo::db::Connection& ximp, const ContestoDitta& ditta, const RichiestaImport& r,
            EsitoImport& e);
// Esegue2: the staging rows read and checked whole (`doc` a DOCTRANSF connection),
// walked, and written with their work sheets in one transaction.
int Esegue2(morvo::db::Connection& art, morvo::db::Connection& doc, const ContestoDitta& ditta, const RichiestaImport& r,
            EsitoImport& e);
// The text of a refusal or question as the window shows it (the user's language).
QString TestoRifiuto(const ContestoDitta& ditta, const EsitoImport& e);

}  // namespace impdist
