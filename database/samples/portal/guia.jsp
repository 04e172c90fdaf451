<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<title>Banco Horizonte - Emissão de guia de depósito judicial</title>
<style>
  body { font-family: sans-serif; margin: 24px; color: #223; }
  h1 { font-size: 18px; color: #14497a; }
  label { display: block; margin-top: 8px; font-size: 12px; }
  input[type=text] { width: 360px; padding: 3px; }
</style>
</head>
<body>
<img src="marca.svg" alt="Banco Horizonte" width="160" height="40">
<h1>Emissão de guia de depósito judicial</h1>
<form id="guia" method="get" action="guia_2.jsp">
  <label>Depositante <input type="text" name="nome"></label>
  <label>RG <input type="text" name="rg"></label>
  <label>CPF <input type="text" name="cpf"></label>
  <label>CNPJ <input type="text" name="cnpj"></label>
  <label>Número do processo <input type="text" name="num_processo"></label>
  <label>Unidade <input type="text" name="unidade"></label>
  <label>CEP <input type="text" name="cep"></label>
  <label>Endereço <input type="text" name="endereco"></label>
  <label>Código de recolhimento <input type="text" name="cod"></label>
  <label>Valor da despesa <input type="text" name="valorDespesa07"></label>
  <label>Valor total <input type="text" name="valorTotal"></label>
  <input type="button" name="pb" value="Emitir guia">
</form>
<script>
  // The portal sends the form only from its own script, as the bank's does.
  document.getElementsByName("pb")[0].addEventListener("click", function () {
    document.getElementById("guia").submit();
  });
</script>
</body>
</html>
