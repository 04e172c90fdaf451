<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="iso-8859-1"> <!-- as the bank writes its issued guides -->
<title>Banco Horizonte - Guia de depósito judicial</title>
<link rel="stylesheet" href="guia.css">
</head>
<body>
<div class="via" id="via1">
  <div class="topo">
    <img src="marca.svg" alt="Banco Horizonte" width="160" height="40">
    <h1>GUIA DE DEPÓSITO JUDICIAL - 1ª via - Banco</h1>
    <table>
      <tr><td>Depositante</td><td class="nome"></td></tr>
      <tr><td>Processo</td><td class="num_processo"></td></tr>
      <tr><td>Unidade</td><td class="unidade"></td></tr>
      <tr><td>Código de recolhimento</td><td class="cod"></td></tr>
      <tr><td>Valor total</td><td class="valorTotal"></td></tr>
    </table>
    <div class="barras"></div>
  </div>
</div>
<div class="via" id="via2">
  <h1>GUIA DE DEPÓSITO JUDICIAL - 2ª via - Depositante</h1>
  <table><tr><td>Valor total</td><td class="valorTotal"></td></tr></table>
</div>
<div class="via" id="via3">
  <img src="selo/marca.svg" alt="Selo" width="80" height="20">
  <h1>GUIA DE DEPÓSITO JUDICIAL - 3ª via - Processo</h1>
  <table><tr><td>Processo</td><td class="num_processo"></td></tr><tr><td>Valor total</td><td class="valorTotal"></td></tr></table>
</div>
<script>
  // The issued guide repeats what the form sent.
  var dados = new URLSearchParams(location.search);
  dados.forEach(function (valor, nome) {
    document.querySelectorAll("." + nome).forEach(function (celula) { celula.textContent = valor; });
  });
</script>
</body>
</html>
