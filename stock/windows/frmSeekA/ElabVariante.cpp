#include "stock/windows/frmSeekA/ElabVariante.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/sys/Format.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using proposta::Codice;
using proposta::Numero;
using proposta::Vuoto;

namespace {

QStringList lista(db::Connection& cn, const QString& sql, const QVariantList& params) {
  QStringList out;
  const db::Result r = cn.execute(sql, params);
  for (int i = 0; i < r.rows(); ++i) out.append(r.isNull(i, 0) ? QString() : r.text(i, 0));
  return out;
}

bool caricoOrdine(const QString& t, const QString& k) {
  return t == QLatin1String("C") || (t == QLatin1String("X") && k == QLatin1String("F"));
}

db::Recordset& articolo(VariantiDialogo* frm) {
  DataControl* dc = frm->DatSeekA();
  if (!dc || !dc->Recordset() || dc->Recordset()->Eof() || dc->Recordset()->Bof())
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ADODB.Recordset"),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  return *dc->Recordset();
}

// A quantity as the quantity box shows it: its own number format, or the configured
// quantity format.
QString testoQuantita(QLineEdit* box, double q) {
  QString format = box->property("Format").toString();
  if (format.isEmpty()) {
    format = QStringLiteral("**");
    GestNumDecD(nullptr, format);
  }
  return Format(q, format);
}

void mostraLista(VariantiDialogo* frm) {
  if (QWidget* list = frm->GridSeekA()) {
    list->show();
    list->setEnabled(true);
  }
  if (frm->DatSeekA()) frm->DatSeekA()->setEnabled(true);
}

}  // namespace

ListeVarianti LeggiVarianti(db::Connection& cn, const QVariant& numero, bool varvar) {
  ListeVarianti l;
  if (varvar) {
    l.prima = lista(cn, QStringLiteral("SELECT XXX FROM %1 ORDER BY ORD, XXX").arg(db::SafeName(QStringLiteral("varie.tbVarianti"))), {});
    l.seconda = lista(cn, QStringLiteral("SELECT XXX FROM %1 ORDER BY ORD, XXX").arg(db::SafeName(QStringLiteral("varie.tbVarianti1"))), {});
  } else {
    l.prima = lista(cn, QStringLiteral("SELECT VAR FROM tbVarianti WHERE NUMERO = $1 ORDER BY ORD, VAR"), {numero});
    l.seconda = lista(cn, QStringLiteral("SELECT VAR FROM tbVarianti1 WHERE NUMERO = $1 ORDER BY ORD, VAR"), {numero});
  }
  return l;
}

bool GrigliaVoluta(int cnfVarSet, bool cnfCarScar, int varianti, const QString& tipoCaus, const QString& clfrCaus,
                   const QString& codice) {
  if (cnfVarSet >= 2 || varianti == 0) return false;
  const int code = Codice(codice);
  if (code == 401 || code == 402) return false;
  return cnfCarScar || caricoOrdine(tipoCaus.trimmed().toUpper(), clfrCaus.trimmed().toUpper());
}

double LiberaVarianti(db::Connection& cn, const QString& vrf8, const QVariant& numero, const CelleVarianti& celle,
                      bool varvarqta) {
  const QString table = db::SafeName(QStringLiteral("tbSituaz") + vrf8);
  const QString base = QStringLiteral("SELECT COALESCE(SUM(QUANTITA - IMPEGNATO), 0) FROM %1 WHERE NUMERO = $1").arg(table);
  double free = 0;
  for (const CelleVarianti::Cella& c : celle.Piene()) {
    if (varvarqta) {
      free += Numero(cn.execute(base, {numero}).value(0, 0));
      break;
    }
    QString sql = base + QStringLiteral(" AND CAST(rtrim(VAR) AS citext) = $2");
    QVariantList params{numero, c.var};
    if (celle.righe > 1) {
      sql += QStringLiteral(" AND CAST(rtrim(VAR1) AS citext) = $3");
      params.append(c.var1);
    }
    free += Numero(cn.execute(sql, params).value(0, 0));
  }
  return free;
}

void ElabVariante(VariantiDialogo* frm) {
  ErrSection es(QStringLiteral("Sect. ElabVariante() - Initializing ..."));
  es.run([&] {
    const int code = Codice(frm->vrf());
    QString t, k;
    if (code != 401 && code != 402 && code != 403 && code != 2003 && code != 2020) {
      const QVariant tipo = frm->TipoCaus();
      if (Vuoto(tipo)) {
        MsgBox(DizionMsg(60) + QStringLiteral("\n[") + DizionMsg(1090) + QStringLiteral(" ... ]"), vbExclamation,
               QStringLiteral("Morvo"));
        return 0;
      }
      t = tipo.toString().trimmed().toUpper();
      const QVariant clfr = frm->ClfrCaus();
      if (!clfr.isNull()) k = clfr.toString().trimmed().toUpper();
    }

    es.step(QStringLiteral("Sect. ElabVariante() - Opening db(s) ..."));
    if (QAbstractButton* b = frm->Command2(); b && b->isVisible()) {
      b->hide();
      b->setEnabled(false);
    }
    frm->Griglia()->hide();
    mostraLista(frm);
    db::Recordset& art = articolo(frm);
    auto cn = db::Acquire(art.Info());
    const ListeVarianti liste = LeggiVarianti(*cn, art.Value(QStringLiteral("NUMERO")),
                                              Numero(art.Value(QStringLiteral("VARVAR"))) != 0);

    es.step(QStringLiteral("Sect. ElabVariante() - Document Ref. ..."));
    const bool load = caricoOrdine(t, k);
    if (CnfVarSet < 2 && !liste.prima.isEmpty()) {
      const bool g = GrigliaVoluta(CnfVarSet, CnfCarScar, int(liste.prima.size()), t, k, frm->vrf());
      if (g) {
        es.step(QStringLiteral("Sect. ElabVariante() - DataGrid initializing ..."));
        frm->Celle() = CelleVarianti::Costruisci(liste.prima, liste.seconda,
                                                 Numero(art.Value(QStringLiteral("VARVARQTA"))) != 0);
        frm->Griglia()->SetCelle(&frm->Celle());
        frm->Griglia()->Refresh();
      }
      es.step(QStringLiteral("Sect. ElabVariante() - Controls enabling ..."));
      if (g) {
        if (QWidget* list = frm->GridSeekA()) list->setEnabled(false);
        if (frm->Frame()) frm->Frame()->hide();
        frm->Griglia()->SetListaArticoli(frm->GridSeekA(), frm->DatSeekA());
        frm->Griglia()->show();
        frm->Griglia()->raise();
        frm->Griglia()->PrimaColonna();
        if (frm->Cmd1()) frm->Cmd1()->setEnabled(true);
        if (frm->Check4() && (load || t == QLatin1String("P"))) frm->Check4()->setChecked(true);
      } else if (QAbstractButton* b = frm->Command2()) {
        b->setText(QStringLiteral("Variants"));
        b->show();
        b->setEnabled(true);
      }
    }
    if (CnfVarSet >= 2 || liste.prima.isEmpty()) {
      const double pack = Numero(art.Value(load ? QStringLiteral("QTAPACKC") : QStringLiteral("QTAPACKS")));
      if (QLineEdit* q = frm->MaskEdBox1()) {
        if (pack > 0) q->setText(testoQuantita(q, pack));
        q->selectAll();
      }
    }
    return 0;
  });
}

void ElabVarianteOk(VariantiDialogo* frm) {
  ErrSection es(QStringLiteral("Sect. ElabVarianteOk()"));
  es.run([&] {
    GridVar* grid = frm->Griglia();
    grid->CommitPending();
    const CelleVarianti& celle = frm->Celle();
    const QVector<CelleVarianti::Cella> piene = celle.Piene();
    if (piene.isEmpty()) {
      MsgBox(DizionMsg(237), vbExclamation, QStringLiteral("Morvo"));
      return 0;
    }
    db::Recordset& art = articolo(frm);
    const double total = celle.Totale();
    double free = 0;
    {
      auto cn = db::Acquire(art.Info());
      free = LiberaVarianti(*cn, frm->vrf8(), art.Value(QStringLiteral("NUMERO")), celle,
                            Numero(art.Value(QStringLiteral("VARVARQTA"))) != 0);
    }
    const bool noQuestion = frm->Check4() && frm->Check4()->isChecked();
    if (total > free && !noQuestion && !CnfMessaggi &&
        MsgBox(DizionMsg(238), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes)
      return 0;
    grid->hide();
    mostraLista(frm);
    if (frm->Frame()) frm->Frame()->show();
    if (QLineEdit* q = frm->MaskEdBox1()) q->setText(testoQuantita(q, total));
    frm->ControlloQuantita();
    if (QLineEdit* price = frm->MaskEdBox2(); price && price->isEnabled() && price->isVisible()) {
      price->selectAll();
      price->setFocus();
    }
    return 0;
  });
}
