#include "people/participante/rules.h"
#include "people/pessoa/queries.h"
#include "people/pessoa/rules.h"
#include "shared/runner.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::people;

class PeopleRules : public QObject {
    Q_OBJECT

private slots:
    void aDocumentIsValidOnlyAsAWhole()
    {
        using enum Documento;
        const QList<std::tuple<QString, Documento, bool>> cases{
            {"529.982.247-25", Cpf, true},      {"52998224725", Cpf, true},      {"529.982.247-26", Cpf, false},
            {"529.982.247-25x", Cpf, false},    {"52998224725123", Cpf, false},  {"529 98224725", Cpf, false},
            {"11.222.333/0001-81", Cnpj, true}, {"11222333000182", Cnpj, false}, {"52998224725", Cnpj, false}};
        for (const auto& [texto, documento, valido] : cases)
            QVERIFY2(documentoValido(texto, documento) == valido, qPrintable(texto));

        // The kind is read from the length without separators; a blank counts, so it names neither.
        const QList<std::pair<QString, std::optional<Documento>>> tamanhos{{"529.982.247-25", Cpf},
                                                                           {"52998224725", Cpf},
                                                                           {"11.222.333/0001-81", Cnpj},
                                                                           {"11222333000181", Cnpj},
                                                                           {"529 982.247-25", std::nullopt},
                                                                           {"5299822472", std::nullopt},
                                                                           {"", std::nullopt}};
        for (const auto& [texto, documento] : tamanhos)
            QVERIFY2(documentoPeloTamanho(texto) == documento, qPrintable(texto));
    }

    void rolesAreCheckedAcrossAllRowsButTheRemoved()
    {
        using enum Participante::Estado;
        const QList<TpParticipante> tipos{{1, "Autor", false}, {6, "Perito", true}};
        const auto refused = [&](const QList<Participante>& partes) {
            return verificaParticipantes(partes, tipos).value_or(RecusaDeParte{-1}).linha;
        };
        QCOMPARE(refused({{.tipo = "Autor"}, {.tipo = "Autor", .estado = Adicionado}}), -1);
        QCOMPARE(refused({{.tipo = "Perito"}, {.tipo = "Autor"}, {.tipo = "Perito"}}), 2);
        QCOMPARE(refused({{.tipo = "Perito", .estado = Removido}, {.tipo = "Perito", .estado = Alterado}}), -1);

        // A role that is no longer offered may stay, but cannot be given.
        QCOMPARE(refused({{.tipo = "Curador"}}), -1);
        QCOMPARE(refused({{.tipo = "Curador", .estado = Alterado}}), 0);
        QCOMPARE(refused({{.tipo = "Curador", .unico = true}, {.tipo = "Curador", .unico = true}}), 1);

        // The message lowers the letters A to Z only.
        const QList<Participante> reus{{.tipo = "RÉU Principal", .unico = true},
                                       {.tipo = "RÉU Principal", .unico = true}};
        QCOMPARE(verificaParticipantes(reus, tipos)->motivo,
                 "Tipo participante rÉu principal deve ser único, verifique! ");
    }

    void theDatabaseGuessesAndSearches()
    {
        test::Office office;
        const db::Pool::Lease db = Session::current().pool()->acquire();
        const QList<std::tuple<QString, int, int>> guesses{{"Padaria Sol LTDA", 2, 3},    {"Aço Forte S/A", 2, 3},
                                                           {"Joana Correia de Sá", 1, 2}, {"Paulo Bancovski", 1, 1},
                                                           {"Beatriz Nunes", 1, 2},       {"123", 1, 4}};
        for (const auto& [nome, tipo, genero] : guesses) {
            const Palpite palpite = identificaPeloNome(*db, nome);
            QVERIFY2(palpite.codTpPessoa == tipo && palpite.codGenero == genero, qPrintable(nome));
        }

        office.sql("insert into Db_Pessoa (Nome) select 'Figurante ' || n from generate_series(1, 200) n");
        office.sql("update Db_Pessoa set Bit_Ativo = false where Cod_Pessoa = 21");
        const QList<std::pair<QString, int>> searches{{"", limiteDaBusca}, {"joao figueiredo ", 1}, {"711.471", 1},
                                                      {"71147104964", 1},  {"d'ávila", 1},          {"Vinícius", 0}};
        for (const auto& [texto, total] : searches)
            QVERIFY2(pesquisaPessoas(*db, 0, texto, {}).pessoas.size() == total, qPrintable(texto));
    }
};

QUORVAN_TEST_MAIN(PeopleRules)
#include "tst_rules.moc"
