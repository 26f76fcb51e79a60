#include "stock/engine/MdScarica.h"
#include "stock/windows/VisScarica.h"

#include "parties/windows/frmClientiTS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdLock.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSeekX1.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

QVector<FamigliaScarico> famiglie() {
  const QStringList sqz{QStringLiteral("SQZ")};
  QVector<FamigliaScarico> v;
  const auto documenti = [&](int code, const char* key, const char* kind) {
    FamigliaScarico f;
    f.codice = code;
    f.chiaveForm = QString::fromLatin1(key);
    f.catalogo = QStringLiteral("MOVIMENT");
    f.testa = QStringLiteral("tbMov") + QLatin1String(kind);
    f.numero = f.chiave = QStringLiteral("NUMERO_DOC");
    f.verifica = {QStringLiteral("RUNDOC")};
    f.dipendenti = {{QStringLiteral("tbMovv") + QLatin1String(kind), QStringLiteral("NUMERO_DOC"), sqz}};
    f.allegati = QString::fromLatin1(kind);
    f.datTesta = QStringLiteral("DatMov");
    f.datRighe = QStringLiteral("DatMovv");
    return f;
  };
  FamigliaScarico mov;
  mov.codice = 2;
  mov.chiaveForm = QStringLiteral("Due");
  mov.catalogo = QStringLiteral("MOVIMENT");
  mov.testa = QStringLiteral("tbMov");
  mov.numero = QStringLiteral("NUMERO");
  mov.chiave = QStringLiteral("NUMERO_DOC");
  mov.verifica = {QStringLiteral("RUNDOC"), QStringLiteral("CNT"), QStringLiteral("FISCMG")};
  mov.dipendenti = {{QStringLiteral("tbMovv"), QStringLiteral("NUMERO_DOC"), sqz}};
  mov.datTesta = QStringLiteral("DatMov");
  mov.datRighe = QStringLiteral("DatMovv");
  v << mov << documenti(5, "Cinque", "PR") << documenti(6, "Sei", "OC") << documenti(7, "Sette", "OF")
    << documenti(4000, "Quattromila", "RC");

  FamigliaScarico tess;
  tess.codice = 203;
  tess.chiaveForm = QStringLiteral("Duecentotre");
  tess.catalogo = QStringLiteral("CLIENTI");
  tess.testa = QStringLiteral("tbTess");
  tess.numero = tess.chiave = QStringLiteral("SQZ");
  tess.datTesta = QStringLiteral("DatMov");
  tess.datRighe = QStringLiteral("DatMovv");
  v << tess;

  FamigliaScarico fas;
  fas.codice = 401;
  fas.chiaveForm = QStringLiteral("Quattrocuno");
  fas.catalogo = QStringLiteral("ARTICOLI");
  fas.testa = QStringLiteral("tbFas");
  fas.numero = fas.chiave = QStringLiteral("CODICE");
  fas.dipendenti = {{QStringLiteral("tbFass"), QStringLiteral("CODICE"), sqz}};
  fas.datTesta = QStringLiteral("DatFas");
  v << fas;

  FamigliaScarico car;
  car.codice = 402;
  car.chiaveForm = QStringLiteral("Quattrocdue");
  car.catalogo = QStringLiteral("ARTICOLI");
  car.testa = QStringLiteral("tbCarP");
  car.numero = car.chiave = QStringLiteral("CODICE");
  car.verifica = {QStringLiteral("RUNDOC")};
  car.dipendenti = {{QStringLiteral("tbCarPP"), QStringLiteral("CODICE"), sqz}};
  car.impegni = QStringLiteral("C");
  car.datTesta = QStringLiteral("DatCarP");
  car.datRighe = QStringLiteral("DatCarPP");
  v << car;

  FamigliaScarico fab;
  fab.codice = 403;
  fab.chiaveForm = QStringLiteral("Quattroctre");
  fab.catalogo = QStringLiteral("ARTICOLI");
  fab.testa = QStringLiteral("tbFab");
  fab.numero = fab.chiave = QStringLiteral("NUMERO_DOC");
  fab.verifica = {QStringLiteral("RUNDOC")};
  fab.dipendenti = {{QStringLiteral("tbFabb"), QStringLiteral("NUMERO_DOC"), sqz}};
  fab.datTesta = QStringLiteral("DatMov");
  fab.datRighe = QStringLiteral("DatMovv");
  v << fab;

  FamigliaScarico lanc;
  lanc.codice = 2003;
  lanc.chiaveForm = QStringLiteral("Duemilatre");
  lanc.catalogo = QStringLiteral("PRODUZ");
  lanc.testa = QStringLiteral("tbLanc");
  lanc.numero = lanc.chiave = QStringLiteral("CODLANC");
  lanc.verifica = {QStringLiteral("STATO"), QStringLiteral("CARCOMP")};
  lanc.dipendenti = {{QStringLiteral("tbLancc"), QStringLiteral("CODLANC"), sqz},
                     {QStringLiteral("tbLancf"), QStringLiteral("CODLANC"), sqz},
                     {QStringLiteral("tbProduz"), QStringLiteral("CODLANC"), {QStringLiteral("CODICE")}}};
  lanc.impegni = QStringLiteral("L");
  lanc.datTesta = QStringLiteral("DatLP");
  lanc.datRighe = QStringLiteral("DatLPP");
  v << lanc;
  return v;
}

bool acceso(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

// The keys as one array parameter ("{1,2,3}"), read by the server as integer[].
QVariant arrayOf(const QVector<qlonglong>& keys) {
  QStringList t;
  t.reserve(keys.size());
  for (qlonglong k : keys) t.append(QString::number(k));
  return QStringLiteral("{") + t.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The movements' tables carry the year of the working date.
QString tabellaDi(const AmbitoScarico& a, const QString& table) {
  return a.f->codice == 2 ? table + a.annoSfx : table;
}

QString qualificata(const QString& catalog, const QString& table) {
  return db::SafeName(db::CheckedCatalog(catalog) + QLatin1Char('.') + table);
}

// The columns a head is read with: its number, its key and what decides.
QStringList colonneTesta(const FamigliaScarico& f) {
  QStringList c{f.numero};
  if (f.chiave != f.numero) c.append(f.chiave);
  c.append(f.verifica);
  return c;
}

// Where the columns that decide stand in a result (-1 for those the kind does not read).
struct ColonneEsito {
  int rundoc, cnt, fiscmg, stato, carcomp;
  explicit ColonneEsito(const db::Result& r)
      : rundoc(r.column(QStringLiteral("RUNDOC"))), cnt(r.column(QStringLiteral("CNT"))),
        fiscmg(r.column(QStringLiteral("FISCMG"))), stato(r.column(QStringLiteral("STATO"))),
        carcomp(r.column(QStringLiteral("CARCOMP"))) {}
};

EsitoScarico esitoRiga(const FamigliaScarico& f, const db::Result& r, const ColonneEsito& c, int row) {
  const auto v = [&](int col) { return col >= 0 ? r.value(row, col) : QVariant(); };
  return EsitoDocumento(f.codice, v(c.rundoc), v(c.cnt), v(c.fiscmg), v(c.stato), v(c.carcomp));
}

QString testoNumero(const db::Result& r, int row, int col) {
  if (r.isNull(row, col)) return QStringLiteral("...");
  return r.text(row, col).trimmed();
}

bool sotto(const QString& path, const QString& root) {
  if (root.isEmpty()) return false;
  return QDir::cleanPath(path).startsWith(QDir::cleanPath(root) + QLatin1Char('/'));
}

// The folders attachments may be deleted from: the document folders and the shared one.
QStringList radiciAllegati(bool canonical) {
  QStringList roots;
  for (const QString& r : {PathDocGen, PathDocOrd, PathDocPrd, PathCondiv}) {
    if (r.trimmed().isEmpty()) continue;
    QString local = sys::LocalPath(r);
    if (local.isEmpty()) continue;
    if (canonical) local = QFileInfo(local).canonicalFilePath();
    if (!local.isEmpty()) roots.append(local);
  }
  return roots;
}

bool sottoUna(const QString& path, const QStringList& roots) {
  for (const QString& r : roots)
    if (sotto(path, r)) return true;
  return false;
}

// An attachment's file on the shared folder's drive: deleted when it lies in one of
// the folders (links followed), noted when it leads outside them, forgotten when it
// is already gone.
void fileAllegato(const QString& pathh, FileScarico& file) {
  QString p = pathh.trimmed();
  if (p.isEmpty()) return;
  if (!p.startsWith(QLatin1Char('\\'))) p.prepend(QLatin1Char('\\'));
  const QString local = QDir::cleanPath(sys::LocalPath(PathCondiv.left(2) + p));
  if (local.isEmpty() || local == QLatin1String(".") || !sottoUna(local, radiciAllegati(false))) {
    file.fuori.append(pathh.trimmed());
    return;
  }
  const QFileInfo fi(local);
  if (!fi.exists()) return;
  if (!sottoUna(fi.canonicalFilePath(), radiciAllegati(true))) {
    file.fuori.append(pathh.trimmed());
    return;
  }
  if (fi.isFile()) file.daEliminare.append(local);
}

}  // namespace

const FamigliaScarico* FamigliaDiScarico(int codice) {
  static const QVector<FamigliaScarico> all = famiglie();
  for (const FamigliaScarico& f : all)
    if (f.codice == codice) return &f;
  return nullptr;
}

QString AmbitoScarico::tabellaTesta() const {
  return db::CheckedTableName(db::CheckedCatalog(catalogo) + QLatin1Char('.') + tabellaDi(*this, f->testa));
}

AmbitoScarico AmbitoDi(const FamigliaScarico& f, const QString& catalogo) {
  AmbitoScarico a;
  a.f = &f;
  a.catalogo = catalogo.isEmpty() ? InfoPath(PathDitta + f.catalogo + QStringLiteral(".mdf")).catalog : catalogo;
  a.articoli = InfoPath(PathDitta + QStringLiteral("ARTICOLI.mdf")).catalog;
  a.moviment = InfoPath(PathDitta + QStringLiteral("MOVIMENT.mdf")).catalog;
  a.annoSfx = AnnoSfx;
  return a;
}

EsitoScarico EsitoDocumento(int codice, const QVariant& rundoc, const QVariant& cnt, const QVariant& fiscmg,
                            const QVariant& stato, const QVariant& carcomp) {
  switch (codice) {
    case 2:
      // A movement of the fiscal register belongs to the document that made it.
      if (acceso(fiscmg)) return EsitoScarico::Salta;
      return acceso(cnt) && !acceso(rundoc) ? EsitoScarico::Rifiuta : EsitoScarico::Elimina;
    case 6:
    case 7:
    case 402:
    case 403:
    case 4000:
      return acceso(rundoc) ? EsitoScarico::Elimina : EsitoScarico::Rifiuta;
    case 2003:
      return acceso(stato) && acceso(carcomp) ? EsitoScarico::Elimina : EsitoScarico::Rifiuta;
    default:
      return EsitoScarico::Elimina;
  }
}

ClassificazioneScarico ClassificaScarico(db::Connection& cn, const AmbitoScarico& a, long primo, long ultimo) {
  ClassificazioneScarico c;
  if (primo > ultimo) return c;
  const FamigliaScarico& f = *a.f;
  const QStringList cols = colonneTesta(f);
  QStringList quoted;
  for (const QString& col : cols) quoted.append(db::SafeColumn(col));
  const db::Result r = cn.execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN $1 AND $2 ORDER BY %3, %4")
                                      .arg(quoted.join(QStringLiteral(", ")), db::SafeName(a.tabellaTesta()),
                                           db::SafeColumn(f.numero), db::SafeColumn(f.chiave)),
                                  {qlonglong(primo), qlonglong(ultimo)});
  const int nc = r.column(f.numero), kc = r.column(f.chiave);
  if (r.rows() == 0 || r.value(0, nc).toLongLong() != primo) {
    c.primoMancante = true;
    return c;
  }
  const ColonneEsito ce(r);
  for (int i = 0; i < r.rows(); ++i) {
    switch (esitoRiga(f, r, ce, i)) {
      case EsitoScarico::Elimina:
        c.chiavi.append(r.value(i, kc).toLongLong());
        c.numeri.append(testoNumero(r, i, nc));
        break;
      case EsitoScarico::Rifiuta: c.rifiutati.append(testoNumero(r, i, nc)); break;
      case EsitoScarico::Salta: break;
    }
  }
  return c;
}

void ScaricaDocumenti(db::Connection& cn, const AmbitoScarico& a, const ClassificazioneScarico& c, bool impegni,
                      bool ricalcola, FileScarico& file) {
  const FamigliaScarico& f = *a.f;
  FileScarico found;
  if (!c.chiavi.isEmpty()) {
    const QVariant keys = arrayOf(c.chiavi);
    const QString anyKey = QStringLiteral("%1 = ANY($1::integer[])").arg(db::SafeColumn(f.chiave));
    const QString ofDocs = QStringLiteral("TIPOSQL = $2 AND NUMERO_DOC = ANY($1::integer[])");
    const QString ofLaunches = QStringLiteral("TIPO = $2 AND RIFLANCCAR = ANY($1::integer[])");
    const bool commitments = impegni && !f.impegni.isEmpty();

    // No row of them may be one another workstation is editing (nothing to look
    // through while no workstation holds a record).
    if (AltreBloccate(cn)) {
      VerificaBloccate(cn, a.catalogo, tabellaDi(a, f.testa), {f.chiave}, anyKey, {keys});
      for (const DipendenteScarico& d : f.dipendenti)
        VerificaBloccate(cn, a.catalogo, tabellaDi(a, d.tabella), d.chiavi,
                         QStringLiteral("%1 = ANY($1::integer[])").arg(db::SafeColumn(d.colonna)), {keys});
      if (!f.allegati.isEmpty())
        VerificaBloccate(cn, a.moviment, QStringLiteral("tbDocc"), {QStringLiteral("SQZ")}, ofDocs, {keys, f.allegati});
      if (commitments)
        VerificaBloccate(cn, a.articoli, QStringLiteral("tbImpProd"), {QStringLiteral("SQZ")}, ofLaunches, {keys, f.impegni});
    }

    for (const DipendenteScarico& d : f.dipendenti)
      cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ANY($1::integer[])")
                     .arg(qualificata(a.catalogo, tabellaDi(a, d.tabella)), db::SafeColumn(d.colonna)),
                 {keys});
    if (!f.allegati.isEmpty()) {
      // The files of the attachments kept on the shared drive; those with a network
      // reference stay where they are.
      const db::Result att = cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 RETURNING SQZ, PATHH, RETE")
                                            .arg(qualificata(a.moviment, QStringLiteral("tbDocc")), ofDocs),
                                        {keys, f.allegati});
      QMap<qlonglong, QString> files;
      for (int i = 0; i < att.rows(); ++i)
        if (!att.text(i, 1).trimmed().isEmpty() && att.text(i, 2).trimmed().isEmpty())
          files.insert(att.value(i, 0).toLongLong(), att.text(i, 1));
      for (const QString& p : files) fileAllegato(p, found);
    }
    if (commitments)
      cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualificata(a.articoli, QStringLiteral("tbImpProd")), ofLaunches),
                 {keys, f.impegni});

    // The heads last, each as it stands now: it must still be free to go.
    QStringList quoted;
    for (const QString& col : colonneTesta(f)) quoted.append(db::SafeColumn(col));
    const db::Result r = cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 RETURNING %3")
                                        .arg(qualificata(a.catalogo, tabellaDi(a, f.testa)), anyKey, quoted.join(QStringLiteral(", "))),
                                    {keys});
    const int kc = r.column(f.chiave), nc = r.column(f.numero);
    const ColonneEsito ce(r);
    QSet<qlonglong> gone;
    gone.reserve(r.rows());
    for (int i = 0; i < r.rows(); ++i) {
      if (esitoRiga(f, r, ce, i) != EsitoScarico::Elimina) throw DocumentoCambiato{testoNumero(r, i, nc)};
      gone.insert(r.value(i, kc).toLongLong());
    }
    for (int i = 0; i < c.chiavi.size(); ++i)
      if (!gone.contains(c.chiavi[i])) throw DocumentoCambiato{c.numeri.value(i)};
  }
  if (ricalcola) RicalcolaImpegni(cn, a.articoli);
  // Told only when the whole purge went through.
  file.daEliminare += found.daEliminare;
  file.fuori += found.fuori;
}

qlonglong RicalcolaImpegni(db::Connection& cn, const QString& articoli) {
  const QString art = qualificata(articoli, QStringLiteral("tbArt"));
  const QString imp = qualificata(articoli, QStringLiteral("tbImpProd"));
  // Only the counters whose sum changed are written.
  const db::Result r = cn.execute(
      QStringLiteral("UPDATE %1 a SET QTAPROD = s.q FROM (SELECT t.NUMERO, COALESCE(SUM(i.QTAPROD), 0) AS q FROM %1 t "
                     "LEFT JOIN %2 i ON i.NUMERO = t.NUMERO GROUP BY t.NUMERO) s "
                     "WHERE a.NUMERO = s.NUMERO AND a.QTAPROD IS DISTINCT FROM s.q")
          .arg(art, imp));
  return r.affected();
}

void EliminaFileScarico(const QStringList& files) {
  for (const QString& f : files)
    if (QFileInfo(f).isFile()) QFile::remove(f);
}

void EseScarr(int ap1, long& ap11, long ap12, int ChkIP) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection sect(QStringLiteral("Sect. EseScarr()"));
  sect.run([&] {
    const FamigliaScarico* f = FamigliaDiScarico(ap1);
    if (!f)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("EseScarr"),
                       ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (%1)").arg(ap1));
    QWidget* caller = CollForm.Item(f->chiaveForm);
    auto* head = caller->findChild<DataControl*>(f->datTesta);
    if (!head)
      throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("EseScarr"),
                       ErrorText(ERR_ITEM_NOT_FOUND) + QStringLiteral(" (") + f->datTesta + QLatin1Char(')'));
    if (ap11 > ap12) return 0;

    const AmbitoScarico a = AmbitoDi(*f, head->HasConnectionString() ? head->ConnectionString().catalog : QString());
    const db::ConnectionInfo info = InfoCatalogo(a.catalogo);
    // The warehouse of the caller's current head: the recount is of the first one.
    bool firstWarehouse = true;
    if (const auto& rs = head->Recordset(); rs && rs->IsOpen() && !rs->Eof() && !rs->Bof() && rs->HasField(QStringLiteral("DEPOSITO")))
      firstWarehouse = rs->Value(QStringLiteral("DEPOSITO")).toInt() <= 0;
    const bool impegni = ChkIP == 1 && !f->impegni.isEmpty();
    const bool ricalcola = impegni && firstWarehouse;

    ClassificazioneScarico c;
    {
      auto cn = db::Acquire(info);
      c = ClassificaScarico(*cn, a, ap11, ap12);
    }
    if (c.primoMancante) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(8), vbInformation, kMorvo);
      return 0;
    }
    for (const QString& n : c.rifiutati) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(256) + QStringLiteral(" (") + n + QStringLiteral(")!"), vbInformation, kMorvo);
      SetMousePointer(vbHourglass);
    }

    FileScarico file;
    if (!c.chiavi.isEmpty() || ricalcola) {
      QString changed;
      bool cambiato = false;
      try {
        auto cn = db::Acquire(info);
        db::Transaction tx(*cn);
        ScaricaDocumenti(*cn, a, c, impegni, ricalcola, file);
        tx.commit();
      } catch (const DocumentoCambiato& d) {
        cambiato = true;
        changed = d.numero;
      } catch (const MorvoError& e) {
        // Rolled back: the error, then that nothing went.
        VisErrSect(e, sect.text());
        MsgBox(DizionMsg(9910), vbInformation, kMorvo);
        return -1;
      }
      if (cambiato) {
        SetMousePointer(vbDefault);
        MsgBox(DizionMsg(9901) + QStringLiteral(" (") + changed + QStringLiteral(")!\n\n") + DizionMsg(9910), vbExclamation, kMorvo);
        return -1;
      }
      EliminaFileScarico(file.daEliminare);
    }
    ap11 = ap12 + 1;
    head->Refresh();
    SetMousePointer(vbDefault);
    QString text = DizionMsg(43);
    if (!file.fuori.isEmpty()) text += QStringLiteral("\n\n") + DizionMsg(9911) + QLatin1Char('\n') + file.fuori.join(QLatin1Char('\n'));
    MsgBox(text, vbInformation, kMorvo);
    return 0;
  });
}

void ElabScarr(int code, QString& text, DataControl* head) {
  ErrSection sect(QStringLiteral("Sect. ElabScarr()"));
  sect.run([&] {
    const auto& rs = head ? head->Recordset() : nullptr;
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) {
      MsgBox(DizionMsg(4), vbInformation, kMorvo);
      return 0;
    }
    auto* dlg = new frmSeekX1;
    struct Unload {
      frmSeekX1* d;
      ~Unload() { delete d; }
    } unload{dlg};
    dlg->vrf->setText(QStringLiteral("2"));
    dlg->setWindowTitle(DizionMsg(845));
    dlg->Label3->setText(DizionMsg(845));
    dlg->Label1->setText(DizionMsg(822));
    dlg->MaskEdBox1->SetMask(QStringLiteral("######"));
    dlg->MaskEdBox2->SetMask(QStringLiteral("######"));
    dlg->Check1->setVisible(code == 402 || code == 2003);
    DizionForm(0, QStringLiteral("frmSeekX1"), dlg, QString());
    ShowModal(dlg);
    long first = frmSeekX1::Valore(dlg->MaskEdBox1);
    const long last = frmSeekX1::Valore(dlg->MaskEdBox2);
    if (first == 0) return 0;
    if (code < 1) {
      text = QString::number(first) + QLatin1Char('+') + QString::number(last);
      return 0;
    }
    EseScarr(code, first, last, !dlg->Check1->isHidden() && dlg->Check1->isChecked() ? 1 : 0);
    return 0;
  });
}

void RegistraScarico() {
  ScaricoTessere = [](int code, QString& text, DataControl* head) { ElabScarr(code, text, head); };
}
